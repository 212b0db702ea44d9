/*
 * Builds a grid cell from its layout file and lets the data source restyle it; layout parts may be
 * absent, so the setters check their pointers first.
 */
#include "heroes/handbook/HeroHandbookCell.h"

#include "base/LoadCCB.h"

namespace {

constexpr std::uint8_t kDim = 150;
constexpr std::uint8_t kFull = 255;

}  // namespace

HeroHandbookCell* HeroHandbookCell::create() { return engine::makeAutoreleased<HeroHandbookCell>(); }

HeroHandbookCell::HeroHandbookCell() {
  _members.add("_heroIconTexture", &_heroIconTexture);
  _members.add("_heroRarity", &_heroRarity);
}

HeroHandbookCell* HeroHandbookCell::createLayer() {
  return dynamic_cast<HeroHandbookCell*>(loadCCB(kLayout, "HeroesHandbookCell", HeroHandbookCellLoader::loader()));
}

// A null texture is ignored, and the portrait already shown stays.
void HeroHandbookCell::setTexture(engine::Texture* texture) {
  if (_heroIconTexture && texture) _heroIconTexture->setTexture(texture);
}

void HeroHandbookCell::setRarity(int rarity) {
  // Rarity 0 draws the portrait at opacity 150 of 255, about 59 percent.
  if (_heroIconTexture) _heroIconTexture->setOpacity(rarity != 0 ? kFull : kDim);
  if (_heroRarity) _heroRarity->setRatity(static_cast<ERarity::Enum>(rarity));
}

bool HeroHandbookCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
