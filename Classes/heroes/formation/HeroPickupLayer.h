#pragma once

#include <string>
#include <vector>

#include "base/CallbackHelper.h"
#include "data/Card.h"
#include "engine/ui/CellGrid.h"
#include "runtime/ConfirmDialog.h"

// The hero picker: a grid of the given heroes that reports the touched one, or a close, to its completion
// callback. It decides nothing and never removes itself: the callback does.
class HeroPickupLayer : public ConfirmDialog, public engine::CellSource, public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/CheckMyHeros.ccbi";
  static constexpr int kColumns = 4;
  static constexpr int kRowTag = 1;

  static HeroPickupLayer* create();
  HeroPickupLayer();
  bool init() override;
  // Null when the layout cannot be read.
  static HeroPickupLayer* make(const std::vector<Card>& cards);
  static HeroPickupLayer* make(const std::vector<Card>& cards, CallbackHelper* callback);
  static HeroPickupLayer* make(const std::vector<Card>& cards, bool showFormationFlags);

  // Retained until the layer goes.
  void setCompletedCallback(CallbackHelper* callback) { _completedCallback = callback; }
  void closeClicked(engine::Node* sender);
  const std::vector<Card>& cards() const { return _cards; }
  engine::CellGrid* grid() const { return _grid.get(); }

  // The result the callback reads: the touched row and its card's uid (0 after a close).
  int _selectedIndex = -1;
  int _selectedCardUID = 0;

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;

  void onEnter() override;
  void onLayoutLoaded(engine::Node* root, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted*, const std::string&) override { return {}; }
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void _invokeCallbackFun();

  std::vector<Card> _cards;
  bool _showFormationFlags = false;
  engine::Retained<CallbackHelper> _completedCallback;
  engine::Node* _tableViewLayer = nullptr;  // not retained: part of the layout tree
  engine::Retained<engine::CellGrid> _grid;
  LayoutMembers _members;
};

class HeroPickupLayerLoader : public NodeLoader<HeroPickupLayerLoader, HeroPickupLayer, engine::LayerBuilder> {};
