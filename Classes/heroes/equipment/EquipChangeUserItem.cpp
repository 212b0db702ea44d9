/*
 * Shows one hero row with the pieces that hero already wears and a button to put the chosen piece
 * on. updateUI redraws the row from the stored hero, and useClicked passes the request to the
 * shared equipment model without changing the row itself.
 */
#include "heroes/equipment/EquipChangeUserItem.h"

#include <vector>

#include "base/LoadCCB.h"
#include "data/Equip.h"
#include "heroes/HeroRowList.h"

namespace {

// The rarity and the level label can share tag 1 because they have different parents: the icon
// place and the level frame inside it.
constexpr int kRarityTag = 1;
constexpr int kLevelFrameTag = 2;
constexpr int kLevelLabelTag = 1;

}  // namespace

EquipChangeUserItem* EquipChangeUserItem::create() { return engine::makeAutoreleased<EquipChangeUserItem>(); }

EquipChangeUserItem::EquipChangeUserItem() { _members.add("_putOnLabel", &_putOnLabel); }

EquipChangeUserItem* EquipChangeUserItem::make(std::shared_ptr<EquipModel> model, const Card& hero) {
  return makeRow<EquipChangeUserItem>(kLayout, "EquipChangeUserItem", EquipChangeUserItemLoader::loader(),
                                      std::move(model), hero);
}

// Places are filled from the front without gaps: with two pieces worn, places 1 and 2 show them
// and 3 to 6 are hidden. Pieces past the sixth are not shown.
void EquipChangeUserItem::fillWornPieces(engine::Node* equips, const Card& hero) {
  if (!equips) return;
  std::vector<Equip> worn = EquipModel::getEquipsForCard(hero);
  for (int slot = 1; slot <= kSlots; ++slot) {
    auto* place = dynamic_cast<engine::Sprite*>(equips->childByTag(slot));
    if (!place) {
      logBindingFailure();
      continue;
    }
    engine::Node* levelFrame = place->childByTag(kLevelFrameTag);
    auto* rarity = dynamic_cast<HeroRarity*>(place->childByTag(kRarityTag));
    if (static_cast<std::size_t>(slot) > worn.size()) {
      place->setVisible(false);
      if (levelFrame) levelFrame->setVisible(false);
      if (rarity) rarity->setRatity(ERarity::None);
      continue;
    }
    const Equip& piece = worn[static_cast<std::size_t>(slot - 1)];
    if (engine::Texture* icon = piece.getIconTexture()) {
      place->setTexture(icon);
      // Shown explicitly, since an earlier fill may have hidden this place.
      place->setVisible(true);
      if (levelFrame) levelFrame->setVisible(true);
    }
    if (rarity) rarity->setRatity(piece.getRarity());
    if (levelFrame) setLabelText(levelFrame->childByTag(kLevelLabelTag), std::to_string(piece.equipLevel));
  }
}

void EquipChangeUserItem::updateUI() {
  HeroRowList::fillHero(_name, _icon, _rarity, _level, _hero);
  // A hero with six or more pieces has no room left, so the button and its label are hidden and
  // the button is disabled.
  bool full = EquipModel::getEquipsForCard(_hero).size() >= static_cast<std::size_t>(kSlots);
  if (_useButton) {
    _useButton->setEnabled(!full);
    _useButton->setVisible(!full);
  }
  if (_putOnLabel) _putOnLabel->setVisible(!full);
  fillWornPieces(_equips, _hero);
}

void EquipChangeUserItem::useClicked(engine::Node*) {
  // The -1 stands for no particular position; the piece goes to the first free one.
  if (_model) _model->putOnForCard(_hero.id, -1);
}
