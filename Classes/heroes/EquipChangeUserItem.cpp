/*
 * Fills one hero row of the choose-wearer list and passes its button tap to the model. The
 * constructor registers the layout names, loading the layout binds the nodes to them, and only
 * then can updateUI write into those nodes. setData merely stores the model and a hero, so
 * updateUI has to follow it for a reused row to change on screen. The worn pieces are looked up
 * anew on each update.
 */
#include "heroes/EquipChangeUserItem.h"

#include <vector>

#include "data/Equip.h"
#include "heroes/EquipModel.h"
#include "heroes/HeroRowList.h"
#include "runtime/LoadCCB.h"

namespace {

// Rarity and level frame are children of an icon place, while the label is a child of the level
// frame, so both can use tag 1.
constexpr int kRarityTag = 1;
constexpr int kLevelFrameTag = 2;
constexpr int kLevelLabelTag = 1;
// Rows sit over a scrolling list; they see touches first but claim none.
constexpr int kRowTouchPriority = -128;

}  // namespace

EquipChangeUserItem* EquipChangeUserItem::create() { return engine::makeAutoreleased<EquipChangeUserItem>(); }

// Names are registered here because the layout binds its nodes while it loads, right after
// construction.
EquipChangeUserItem::EquipChangeUserItem() {
  _members.add("_useButton", &_useButton);
  _members.add("_putOnLabel", &_putOnLabel);
  _members.add("_name", &_name);
  _members.add("_icon", &_icon);
  _members.add("_rarity", &_rarity);
  _members.add("_level", &_level);
  _members.add("_equips", &_equips);
  setTouchPriority(kRowTouchPriority);
  setTouchEnabled(true);
}

EquipChangeUserItem* EquipChangeUserItem::make(std::shared_ptr<EquipModel> model, const Card& hero) {
  auto* item =
      dynamic_cast<EquipChangeUserItem*>(loadCCB(kLayout, "EquipChangeUserItem", EquipChangeUserItemLoader::loader()));
  if (!item) return nullptr;
  item->setData(std::move(model), hero);
  item->updateUI();
  return item;
}

void EquipChangeUserItem::setData(std::shared_ptr<EquipModel> model, const Card& hero) {
  _model = std::move(model);
  _hero = hero;
}

// Static and free of row state, so it can fill any node with places tagged this way; a null node
// is ignored.
void EquipChangeUserItem::fillWornPieces(engine::Node* equips, const Card& hero) {
  if (!equips) return;
  std::vector<Equip> worn = EquipModel::getEquipsForCard(hero);
  // Tags start at 1 and the vector at 0: with two pieces worn, places 1 and 2 show worn[0] and
  // worn[1], and places 3 to 6 are hidden.
  for (int slot = 1; slot <= kSlots; ++slot) {
    auto* place = dynamic_cast<engine::Sprite*>(equips->childByTag(slot));
    if (!place) {
      logBindingFailure();
      // One missing place is logged and the remaining ones are still filled.
      continue;
    }
    engine::Node* levelFrame = place->childByTag(kLevelFrameTag);
    auto* rarity = dynamic_cast<HeroRarity*>(place->childByTag(kRarityTag));
    if (static_cast<std::size_t>(slot) > worn.size()) {
      // A reused row may still show a former hero's piece here, so the place, its frame and its
      // rarity are all reset.
      place->setVisible(false);
      if (levelFrame) levelFrame->setVisible(false);
      if (rarity) rarity->setRatity(ERarity::None);
      continue;
    }
    const Equip& piece = worn[static_cast<std::size_t>(slot - 1)];
    if (engine::Texture* icon = piece.getIconTexture()) {
      place->setTexture(icon);
      // Undoes the hiding left by an earlier hero with fewer pieces.
      place->setVisible(true);
      if (levelFrame) levelFrame->setVisible(true);
    }
    if (rarity) rarity->setRatity(piece.getRarity());
    if (levelFrame) setLabelText(levelFrame->childByTag(kLevelLabelTag), std::to_string(piece.equipLevel));
  }
}

void EquipChangeUserItem::updateUI() {
  HeroRowList::fillHero(_name, _icon, _rarity, _level, _hero);
  // A hero wearing six pieces has no free position, so the button and its label disappear; they
  // return when the row is reused for a hero with room.
  bool full = EquipModel::getEquipsForCard(_hero).size() >= static_cast<std::size_t>(kSlots);
  if (_useButton) {
    _useButton->setEnabled(!full);
    _useButton->setVisible(!full);
  }
  if (_putOnLabel) _putOnLabel->setVisible(!full);
  fillWornPieces(_equips, _hero);
}

void EquipChangeUserItem::useClicked(engine::Node*) {
  // The -1 names no particular position, as the piece goes to the first free one. A row made
  // without a model, like the one used for measuring, ignores the tap.
  if (_model) _model->putOnForCard(_hero.id, -1);
}

bool EquipChangeUserItem::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

// Knows a single name; others get an empty handler.
engine::ActionBinder::TapHandler EquipChangeUserItem::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "useClicked") return {};
  return [this](engine::Node* sender) { useClicked(sender); };
}
