/*
 * Turns one drop value, a text, into the picture, label and rarity frame of a slot. The text is
 * tried as an id in two number ranges, and when no table row is found it serves as a name for a
 * picture and a localized text.
 */
#include "modes/maps/MapDropIcon.h"

#include <cstdlib>

#include "base/AssetNames.h"
#include "base/LayoutMembers.h"
#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/HeroPrototype.h"
#include "data/L10NPrototype.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Textures.h"
#include "runtime/HeroRarity.h"

namespace {

// The whole text as a decimal number in [low, high], or 0.
int numberIn(const std::string& text, int low, int high) {
  // At most 9 digits are let through, so the largest value, 999999999, fits an int and atoi cannot
  // overflow. "400123" passes for 400000 to 499999, while "40x" and "500001" give 0.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  int v = std::atoi(text.c_str());
  return v >= low && v <= high ? v : 0;
}

template <class Row>
const GenericItem* rowIn(const std::string& value, int low, int high) {
  // 0 can mean "no id" because both ranges start far above it.
  int id = numberIn(value, low, high);
  return id == 0 ? nullptr : DBTableBase<Row, int>::findByID(id);
}

}  // namespace

void fillMapDropIcon(engine::Node* slot, const std::string& value) {
  if (!slot) return;
  const GenericItem* row = rowIn<EquipPrototype>(value, 400000, 499999);
  if (!row) row = rowIn<HeroPrototype>(value, 500000, 599999);
  auto* picture = dynamic_cast<engine::Sprite*>(slot);
  auto* rarity = dynamic_cast<HeroRarity*>(slot->childByTag(2));
  engine::Node* label = slot->childByTag(1);
  if (row) {
    if (picture) picture->setTexture(row->getIconTexture());
    if (rarity) {
      // Shown again explicitly, since an earlier fill of the same slot may have hidden the frame.
      rarity->setVisible(true);
      rarity->setRatity(row->getRarity());
    }
    if (label) setLabelText(label, row->getLocalizedName());
    return;
  }
  // Only a plain name may become a picture's file name.
  std::string file = asset_names::fileName("", value, ".png", "map drop icon");
  if (picture && !file.empty()) picture->setTexture(engine::Textures::shared().add(file));
  if (rarity) rarity->setVisible(false);
  if (label) setLabelText(label, localizedString("show" + value));
}
