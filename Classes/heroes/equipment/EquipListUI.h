#pragma once

#include <list>
#include <string>
#include <vector>

#include "data/Equip.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "heroes/equipment/EquipListCellSelectedHandler.h"
#include "runtime/ConfirmDialog.h"

// The pop-up that lists pieces for the player to pick one: a use reports the piece to the opener and closes the
// list; any piece put on or taken off anywhere closes it too. The pieces are the opener's snapshot.
class EquipListUI : public ConfirmDialog, public engine::CellSource, public EquipListCellSelectedHandler {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/CheckEquipMenu.ccbi";

  static EquipListUI* create();
  EquipListUI();
  // Null when the layout cannot be read.
  static EquipListUI* make();
  // `handler` is not owned; hero uid or position -1 means there is no target to put a piece on.
  static EquipListUI* make(std::list<Equip> pieces, EquipListCellSelectedHandler* handler, int heroUid, int position);

  void equipCellSelectedFromList(Equip piece) override;
  void backClicked(engine::Node* sender);
  void putOnTookOff();
  const std::vector<Equip>& pieces() const { return _pieces; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  void onEnter() override;
  void onExit() override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  std::vector<Equip> _pieces;
  int _heroUid = -1;
  int _position = -1;
  EquipListCellSelectedHandler* _handler = nullptr;  // not owned
  engine::Node* _tableViewHolder = nullptr;          // not retained: part of the layout tree
  engine::Retained<engine::CellList> _table;
  bool _closeOnChoice = true;
  LayoutMembers _members;
};

class EquipListUILoader : public NodeLoader<EquipListUILoader, EquipListUI, engine::LayerBuilder> {};
