/*
 * Fills one row with a candidate hero and its worn pieces, and starts the swap with that hero when
 * its button is pressed.
 */
#include "heroes/equipment/SwapEquipTableCell.h"

#include "heroes/HeroRowList.h"
#include "heroes/equipment/EquipChangeUserItem.h"
#include "runtime/GameManager.h"

SwapEquipTableCell* SwapEquipTableCell::create() { return engine::makeAutoreleased<SwapEquipTableCell>(); }

SwapEquipTableCell* SwapEquipTableCell::make(std::shared_ptr<SwapModel> model, const Card& hero) {
  return makeRow<SwapEquipTableCell>(kLayout, "SwapEquipTableCell", SwapEquipTableCellLoader::loader(),
                                     std::move(model), hero);
}

void SwapEquipTableCell::updateUI() {
  HeroRowList::fillHero(_name, _icon, _rarity, _level, _hero);
  EquipChangeUserItem::fillWornPieces(_equips, _hero);
  if (_useButton) _useButton->setEnabled(true);
}

void SwapEquipTableCell::useClicked(engine::Node*) {
  if (!_model) return;
  // Shown before the request starts, so that a reply finds it already up; SwapEquipTable hides it
  // on success and on failure.
  GameManager::sharedGameManager()->showActivityIndicator();
  _model->swapWith(_hero.id);
}
