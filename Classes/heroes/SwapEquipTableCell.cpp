/*
 * Shows one swap candidate and starts the swap when its button is tapped. make loads the layout,
 * which binds the members, then setData stores model and hero and updateUI draws them. The list
 * repeats the last two calls to reuse a row, so whatever depends on the hero must be redrawn in
 * updateUI.
 */
#include "heroes/SwapEquipTableCell.h"

#include "heroes/EquipChangeUserItem.h"
#include "heroes/HeroRowList.h"
#include "heroes/SwapModel.h"
#include "runtime/GameManager.h"
#include "runtime/LoadCCB.h"

namespace {

// Rows sit over a scrolling list; they see touches first but claim none.
constexpr int kRowTouchPriority = -128;

}  // namespace

SwapEquipTableCell* SwapEquipTableCell::create() { return engine::makeAutoreleased<SwapEquipTableCell>(); }

SwapEquipTableCell::SwapEquipTableCell() {
  _members.add("_useButton", &_useButton);
  _members.add("_name", &_name);
  _members.add("_icon", &_icon);
  _members.add("_rarity", &_rarity);
  _members.add("_level", &_level);
  _members.add("_equips", &_equips);
  setTouchPriority(kRowTouchPriority);
  setTouchEnabled(true);
}

SwapEquipTableCell* SwapEquipTableCell::make(std::shared_ptr<SwapModel> model, const Card& hero) {
  auto* cell =
      dynamic_cast<SwapEquipTableCell*>(loadCCB(kLayout, "SwapEquipTableCell", SwapEquipTableCellLoader::loader()));
  if (!cell) return nullptr;
  cell->setData(std::move(model), hero);
  cell->updateUI();
  return cell;
}

void SwapEquipTableCell::setData(std::shared_ptr<SwapModel> model, const Card& hero) {
  _model = std::move(model);
  // Keeps its own copy of the card, so a row does not depend on the caller's list staying
  // unchanged.
  _hero = hero;
}

void SwapEquipTableCell::updateUI() {
  HeroRowList::fillHero(_name, _icon, _rarity, _level, _hero);
  EquipChangeUserItem::fillWornPieces(_equips, _hero);
  if (_useButton) _useButton->setEnabled(true);
}

void SwapEquipTableCell::useClicked(engine::Node*) {
  // Rows built only to measure their size have no model, and a tap on such a row does nothing.
  if (!_model) return;
  // The spinner is shown here but hidden by the dialog, when it hears that the swap succeeded or
  // failed.
  GameManager::sharedGameManager()->showActivityIndicator();
  _model->swapWith(_hero.id);
}

bool SwapEquipTableCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler SwapEquipTableCell::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "useClicked") return {};
  return [this](engine::Node* sender) { useClicked(sender); };
}
