/*
 * Shows one selectable hero with its mask and its main and auxiliary marks. The nodes are looked
 * up by tag path in setInfo, so that call has to come before setCard and the visibility setters;
 * until then the pointers are null and those calls change nothing.
 */
#include "modes/tower/GAHeroSelectCell.h"

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"

namespace {

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

GAHeroSelectCell* GAHeroSelectCell::make() {
  return dynamic_cast<GAHeroSelectCell*>(loadCCB(kLayout, "GAHeroSelectCell", GAHeroSelectCellLoader::loader()));
}

GAHeroSelectCell* GAHeroSelectCell::create() { return engine::makeAutoreleased<GAHeroSelectCell>(); }

void GAHeroSelectCell::setInfo() {
  engine::Node* base = nodeByTagPath(this, {1});
  if (!base) return;
  _rarity = requireNode<HeroRarity>(nodeByTagPath(base, {2}));
  _icon = requireNode<engine::Sprite>(nodeByTagPath(base, {3}));
  _mask = nodeByTagPath(base, {4});
  // The level label sits one step deeper, as the child tagged 2 inside the child tagged 5.
  _level = nodeByTagPath(base, {5, 2});
  _mainTag = nodeByTagPath(base, {6});
  _auxTag = nodeByTagPath(base, {7});
}

void GAHeroSelectCell::setCard(const Card& card) {
  // A card without a small icon texture keeps the picture of the card shown before, which matters
  // when a cell is reused.
  if (engine::Texture* texture = card.getSmallIconTexture())
    if (_icon) _icon->setTexture(texture);
  if (_rarity) _rarity->setRatity(static_cast<ERarity::Enum>(card.rarity));
  if (_level) setLabelText(_level, std::to_string(card.level));
}

void GAHeroSelectCell::setMaskVisible(bool visible) { showNode(_mask, visible); }

void GAHeroSelectCell::setMainTagVisible(bool visible) { showNode(_mainTag, visible); }

void GAHeroSelectCell::setAuxTagVisible(bool visible) { showNode(_auxTag, visible); }
