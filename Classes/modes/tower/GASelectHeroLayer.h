#pragma once

#include <array>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/CellSource.h"
#include "modes/tower/GAHeroSelection.h"
#include "runtime/DialogLayer.h"

namespace engine {
class ScrollArea;
class TapItem;
}  // namespace engine
class GAHeroFormationCell;
class JsonResponse;
class WebSocketDelegate;

// The choice of a tower run's heroes over a five-column grid of the player's hero cards: five main sites,
// seven auxiliary sites, the bond marks and the fate list; confirming starts the run.
class GASelectHeroLayer : public DialogLayer,
                          public engine::ActionBinder,
                          public engine::MemberBinder,
                          public HasLayoutMembers,
                          public engine::CellSource,
                          public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu_CheckMyHeroesMenu.ccbi";
  static constexpr int kColumns = 5;
  static constexpr float kCellSide = 108;

  // Loaded with the player's cards; null when the layout's root is not this dialog.
  static GASelectHeroLayer* make();
  static GASelectHeroLayer* create();
  GASelectHeroLayer();

  // Prepares the sites and the grid; once after make.
  void setInfo();
  void onClickConfirm(engine::Node* sender);
  void onClickClose(engine::Node* sender);
  void onClickInibitor(engine::Node* sender);
  void touchCard(int index);
  void touchSite(int entry);
  void requestInitGA();

  const GAHeroSelection& selection() const { return _selection; }
  engine::CellGrid* grid() const { return _grid.get(); }
  engine::TapItem* confirmButton() const { return _confirmButton; }
  GAHeroFormationCell* siteCell(int entry) const { return _sites[static_cast<std::size_t>(entry)]; }
  engine::Node* formationLabel() const { return _formationLabel; }
  engine::Node* formationAuxLabel() const { return _formationAuxLabel; }
  engine::Node* finishLabel() const { return _finishLabel; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void showSite(int entry);
  void reloadGrid();
  void checkLabel();
  void playMarks();
  void onInitReply(WebSocketDelegate* socket, JsonResponse* response);

  GAHeroSelection _selection;
  engine::Retained<engine::CellGrid> _grid;
  // Not retained: parts of the layout tree.
  std::array<GAHeroFormationCell*, GAHeroSelection::kEntries> _sites{};
  engine::Node* _heroTableViewNode = nullptr;
  engine::ScrollArea* _scrollViewNode = nullptr;
  engine::Node* _formationLabel = nullptr;
  engine::Node* _formationAuxLabel = nullptr;
  engine::Node* _emptyLabel = nullptr;
  engine::Node* _finishLabel = nullptr;
  engine::TapItem* _confirmButton = nullptr;
  LayoutMembers _members;
};

class GASelectHeroLayerLoader : public NodeLoader<GASelectHeroLayerLoader, GASelectHeroLayer, engine::LayerBuilder> {};
