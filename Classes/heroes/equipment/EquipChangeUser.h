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

class EquipModel;

// Lets the player choose which hero puts on an unworn piece: the main formation's heroes, then the others. It
// closes itself when any piece is put on or taken off.
class EquipChangeUser : public DialogLayer,
                        public engine::MemberBinder,
                        public engine::ActionBinder,
                        public engine::CellSource,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ChangeUserMenu.ccbi";

  static EquipChangeUser* create();
  EquipChangeUser();
  ~EquipChangeUser() override;
  // Null when the layout cannot be read.
  static EquipChangeUser* make();
  static EquipChangeUser* make(std::shared_ptr<EquipModel> model);

  void updateCardList();
  const std::vector<Card>& heroes() const { return _heroes; }
  void backClicked(engine::Node* sender);
  void putOnTookOff();

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  std::shared_ptr<EquipModel> _model;
  std::vector<Card> _heroes;
  engine::Node* _tableViewHolder = nullptr;  // not retained: part of the layout tree
  engine::Retained<engine::CellList> _table;
  LayoutMembers _members;
};

class EquipChangeUserLoader : public NodeLoader<EquipChangeUserLoader, EquipChangeUser, engine::LayerBuilder> {};
