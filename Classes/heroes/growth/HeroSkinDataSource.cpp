/*
 * Feeds a list of skin cells for one hero type and passes the player's choice on to the owning
 * page. setSkinList fixes the type and ids, and cellAt then draws them against _selected and the
 * player's SkinBag. A touch changes _selected, tells the owner, and redraws the list so the marks
 * agree with it.
 */
#include "heroes/growth/HeroSkinDataSource.h"

#include "base/AssetNames.h"
#include "data/DBTableBase.h"
#include "data/HeroSkinPrototype.h"
#include "data/SkinBag.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Textures.h"
#include "heroes/growth/HeroSkinTableCell.h"
#include "heroes/handbook/HeroHandbookDetailLayer.h"

namespace {

constexpr int kContentTag = 1;
constexpr const char* kIconFolder = "CCBPublish/Textures/Avatar/Avatar_Icon/Icon_";

HeroSkinTableCell* contentOf(engine::ListCell* cell) {
  return cell ? dynamic_cast<HeroSkinTableCell*>(cell->childByTag(kContentTag)) : nullptr;
}

}  // namespace

// The old ids are dropped before the query fills the vector, so none of the former type's remain.
// The choice in _selected is left as it was.
void HeroSkinDataSource::setSkinList(int heroType) {
  _type = heroType;
  _skins.clear();
  HeroSkinPrototype::getSkinListByCategory(heroType, _skins);
}

// The 0 for a bad index is what touched() takes as no skin.
int HeroSkinDataSource::getSkinListValue(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < _skins.size() ? _skins[static_cast<std::size_t>(index)] : 0;
}

int HeroSkinDataSource::cellCount(engine::CellList*) { return static_cast<int>(_skins.size()); }

engine::Size HeroSkinDataSource::cellSize(engine::CellList*) { return {kCellSide, kCellSide}; }

engine::ListCell* HeroSkinDataSource::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  HeroSkinTableCell* content = contentOf(cell);
  if (!content) {
    content = HeroSkinTableCell::make();
    if (!content) return cell;
    // Scales are set once, when the content is made, because a reused cell keeps them. For what
    // this child holds they multiply to 0.82 * 0.98 = 0.8036.
    if (!content->children().empty()) content->children().front()->setScale(kContentScale);
    cell->addChild(content, 0, kContentTag);
    cell->setScale(kCellScale);
  }
  const int skin = getSkinListValue(index);
  if (const HeroSkinPrototype* row = DBTableBase<HeroSkinPrototype, int>::findByID(skin)) {
    const std::string file = asset_names::fileName(kIconFolder, row->skinName, ".png", "HeroSkinDataSource icon");
    if (!file.empty())
      if (engine::Texture* icon = engine::Textures::shared().add(file)) content->setIcon(icon);
  }
  content->setSelected(skin == _selected);
  const SkinBag* bag = SkinBag::Self();
  // Read again for each cell drawn, so a value given to setEquipedSkinId lasts only until the next
  // draw.
  _equipped = bag->curEquipID(_type);
  const bool owned = bag->hasSkin(_type, skin);
  content->setInUse(owned && skin == _equipped);
  content->setHasSkin(owned);
  return cell;
}

void HeroSkinDataSource::touched(engine::CellList* list, engine::ListCell* cell) {
  if (!cell || !_owner) return;
  const int skin = getSkinListValue(cell->index());
  if (skin == 0) return;
  // Set before the cells are updated, because cellAt compares each id with it.
  _selected = skin;
  _owner->setRarityRadioButton(skin, _owner->getCurrentRarityId());
  if (HeroSkinTableCell* content = contentOf(cell)) content->setHighlighted(true);
  // The selection mark moves.
  for (int i = 0; i < list->cellCount(); ++i) list->updateCellAtIndex(i);
}

void HeroSkinDataSource::highlighted(engine::CellList*, engine::ListCell* cell) {
  if (HeroSkinTableCell* content = contentOf(cell)) content->setHighlighted(true);
}

void HeroSkinDataSource::unhighlighted(engine::CellList*, engine::ListCell* cell) {
  if (HeroSkinTableCell* content = contentOf(cell)) content->setHighlighted(false);
}
