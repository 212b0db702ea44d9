#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "runtime/DialogLayer.h"

class SwapModel;

// The one-key swap: the heroes the current hero may trade its whole equipment set with. It closes on a
// successful swap and stays open, with the server's text, on a refused one.
class SwapEquipTable : public DialogLayer,
                       public engine::MemberBinder,
                       public engine::ActionBinder,
                       public engine::CellSource,
                       public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Equip_OneKeyChangeMenu.ccbi";

  static SwapEquipTable* create();
  SwapEquipTable();
  // Null when the layout cannot be read.
  static SwapEquipTable* make();
  static SwapEquipTable* make(const Card& hero);

  // The main formation in uid order, then the others by rarity and level (higher first), prototype id and uid;
  // never the current hero.
  void updateCardList();
  const std::vector<Card>& candidates() const { return _candidates; }
  void backClicked(engine::Node* sender);
  void swapped();
  void swapFailed(const std::string& text);

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void onEnter() override;
  void onExit() override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  std::shared_ptr<SwapModel> _model;
  int _heroUid = 0;
  std::vector<Card> _candidates;
  engine::Node* _tableViewHolder = nullptr;  // not retained: part of the layout tree
  engine::Retained<engine::CellList> _table;
  LayoutMembers _members;
};

class SwapEquipTableLoader : public NodeLoader<SwapEquipTableLoader, SwapEquipTable, engine::LayerBuilder> {};
