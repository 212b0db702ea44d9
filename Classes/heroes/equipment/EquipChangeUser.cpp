/*
 * Builds the dialog that lists heroes who could wear a given piece. The hero list is copied from
 * the user data when the dialog is made, and the table then asks for its rows through the cell
 * methods, each row sharing the dialog's equipment model. The dialog does not react to a row
 * directly: it listens for the put-on or take-off notification and closes through the same path as
 * the back button.
 */
#include "heroes/equipment/EquipChangeUser.h"

#include "base/LoadCCB.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "heroes/HeroRowList.h"
#include "heroes/equipment/EquipChangeUserItem.h"
#include "heroes/equipment/EquipModel.h"

EquipChangeUser* EquipChangeUser::create() { return engine::makeAutoreleased<EquipChangeUser>(); }

EquipChangeUser::EquipChangeUser() { _members.add("_tableViewHolder", &_tableViewHolder); }

// The observer registered in make captures a raw pointer to the dialog, so it must be gone before
// the dialog is.
EquipChangeUser::~EquipChangeUser() { engine::Notifier::shared().removeAll(this); }

EquipChangeUser* EquipChangeUser::make() {
  return dynamic_cast<EquipChangeUser*>(loadCCB(kLayout, "EquipChangeUser", EquipChangeUserLoader::loader()));
}

EquipChangeUser* EquipChangeUser::make(std::shared_ptr<EquipModel> model) {
  EquipChangeUser* dialog = make();
  if (!dialog) return nullptr;
  dialog->_model = std::move(model);
  // The heroes are gathered before the table is attached, so the table finds its row count ready.
  dialog->updateCardList();
  dialog->_table = HeroRowList::attach(dialog->_tableViewHolder, dialog);
  engine::Notifier::shared().observe(dialog, EquipModel::kEquipPutOnTookOff,
                                     [dialog](engine::RefCounted*) { dialog->putOnTookOff(); });
  return dialog;
}

void EquipChangeUser::updateCardList() {
  // Assignment replaces the old list, so calling this again does not duplicate heroes.
  _heroes = User::Self()->getCardsInSite();
  for (const Card& card : User::Self()->getCardsUnSite()) _heroes.push_back(card);
}

void EquipChangeUser::backClicked(engine::Node*) {
  // Keeps the dialog alive through its own removal, which may release the last other reference.
  engine::Retained<EquipChangeUser> keep(this);
  onComplete();
  removeFromParent(true);
}

void EquipChangeUser::putOnTookOff() { backClicked(nullptr); }

int EquipChangeUser::cellCount(engine::CellList*) { return static_cast<int>(_heroes.size()); }

engine::Size EquipChangeUser::cellSize(engine::CellList*) { return HeroRowList::rowSize<EquipChangeUserItem>(); }

engine::ListCell* EquipChangeUser::cellAt(engine::CellList* list, int index) {
  return HeroRowList::cellFor<EquipChangeUserItem>(list, _heroes, index, _model, this);
}

bool EquipChangeUser::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler EquipChangeUser::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "backClicked") return {};
  return [this](engine::Node* sender) { backClicked(sender); };
}

engine::ActionBinder::ButtonHandler EquipChangeUser::bindButton(engine::RefCounted* target, const std::string& name) {
  return HeroRowList::buttonOf(bindTap(target, name));
}
