/*
 * Picks the table for an item id by its numeric range and hands the row back through the base
 * class, so callers can treat heroes, pieces and equipment alike. The icon texture is resolved
 * here from whatever file name the row class supplies.
 */
#include "data/GenericItem.h"

#include <cstdio>

#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/FormulaCombinePrototype.h"
#include "data/HeroPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/ItemPrototype.h"
#include "data/NpcPrototype.h"
#include "data/PiecePrototype.h"
#include "engine/ui/Textures.h"

namespace {

bool inRange(int id, int low, int high) { return id >= low && id <= high; }

// Row must derive from GenericItem, since the found pointer is returned as a base pointer; a null
// one stays null.
template <class Row>
const GenericItem* rowOf(int id) {
  return DBTableBase<Row, int>::findByID(id);
}

}  // namespace

engine::Texture* GenericItem::getIconTexture() const {
  std::string name = getIconFileName();
  return name.empty() ? nullptr : engine::Textures::shared().add(name);
}

// Goes by getItemId(), which for a recipe is the equipment it makes and not its own id.
bool GenericItem::isPiece() const { return inRange(getItemId(), 300000, 399999); }

const GenericItem* GenericItem::getGenericItem(int id) {
  // The range alone picks the table; a miss there is a miss.
  if (inRange(id, 100000, 199999) || id == 999996 || id == 999998 || id == 999999) return rowOf<ItemPrototype>(id);
  if (inRange(id, 300000, 399999)) return rowOf<PiecePrototype>(id);
  if (inRange(id, 200000, 299999)) return rowOf<FormulaCombinePrototype>(id);
  if (inRange(id, 400000, 499999)) return rowOf<EquipPrototype>(id);
  if (inRange(id, 500000, 599999)) return rowOf<HeroPrototype>(id);
  if (inRange(id, 600000, 699999)) return rowOf<NpcPrototype>(id);
  if (inRange(id, 800000, 899999)) return rowOf<HeroSkinPrototype>(id);
  // Ids of no kind end here, such as 700000 to 799999 or 999997.
  return nullptr;
}

std::string rarityDigits(ERarity::Enum rarity) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(rarity));
  return digits;
}
