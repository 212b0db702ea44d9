/*
 * Reads a skin row from JSON and serves its name, card art and bonus texts. One table of bonus
 * keys drives the bonuses: createByJson fills the float members from it and copies them into
 * attributeMap, and getAttributes walks that map, going back to the table to learn how each value
 * is shown. The map is a copy made at reading time, so changing a member afterwards does not
 * change the displayed bonuses.
 */
#include "data/HeroSkinPrototype.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string_view>

#include <rapidjson/document.h>

#include "data/DBTableBase.h"
#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"
#include "engine/ui/Textures.h"

namespace {

struct BonusKey {
  const char* key;
  float HeroSkinPrototype::*member;
  bool percent;  // shown as value x 100 with "%"; otherwise as a whole number
};

// An entry here is what gets a bonus read, put into attributeMap and shown in the right form. Four
// are whole numbers, at_LS, at_SV, at_CDR and at_CC; the others are fractions shown as
// percentages.
const BonusKey kBonusKeys[] = {
    {"at_CCD", &HeroSkinPrototype::at_CCD, true},     {"at_IAD_P", &HeroSkinPrototype::at_IAD_P, true},
    {"at_IAP_P", &HeroSkinPrototype::at_IAP_P, true}, {"at_IAR_P", &HeroSkinPrototype::at_IAR_P, true},
    {"at_IMR_P", &HeroSkinPrototype::at_IMR_P, true}, {"at_ITD_P", &HeroSkinPrototype::at_ITD_P, true},
    {"at_LS", &HeroSkinPrototype::at_LS, false},      {"at_RAD_P", &HeroSkinPrototype::at_RAD_P, true},
    {"at_RAP_P", &HeroSkinPrototype::at_RAP_P, true}, {"at_RTD_P", &HeroSkinPrototype::at_RTD_P, true},
    {"at_SV", &HeroSkinPrototype::at_SV, false},      {"at_CDR", &HeroSkinPrototype::at_CDR, false},
    {"at_AP_P", &HeroSkinPrototype::at_AP_P, true},   {"at_CC", &HeroSkinPrototype::at_CC, false},
    {"ba_AD_P", &HeroSkinPrototype::ba_AD_P, true},   {"ba_AR_P", &HeroSkinPrototype::ba_AR_P, true},
    {"ba_AS_P", &HeroSkinPrototype::ba_AS_P, true},   {"ba_HP_P", &HeroSkinPrototype::ba_HP_P, true},
    {"ba_MR_P", &HeroSkinPrototype::ba_MR_P, true},   {"ba_MS_P", &HeroSkinPrototype::ba_MS_P, true},
    {"aD_P", &HeroSkinPrototype::aD_P, true},         {"aR_P", &HeroSkinPrototype::aR_P, true},
    {"aS_P", &HeroSkinPrototype::aS_P, true},         {"hP_P", &HeroSkinPrototype::hP_P, true},
    {"mR_P", &HeroSkinPrototype::mR_P, true},         {"mS_P", &HeroSkinPrototype::mS_P, true},
};

// Sorted once, on the first call, and then shared by every row read. The order has to match that
// of std::map with string keys, because createByJson inserts with a hint at the end, which is
// quick only when each key really belongs there.
const std::array<const BonusKey*, std::size(kBonusKeys)>& bonusKeysInKeyOrder() {
  static const auto sorted = [] {
    std::array<const BonusKey*, std::size(kBonusKeys)> keys;
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = &kBonusKeys[i];
    // Compared as text, since comparing the bare pointers would order addresses. Capitals come
    // before small letters in byte order, so "aS_P" precedes "at_AP_P".
    std::sort(keys.begin(), keys.end(),
              [](const BonusKey* a, const BonusKey* b) { return std::string_view(a->key) < std::string_view(b->key); });
    return keys;
  }();
  return sorted;
}

// A key that is not in the table counts as a whole number.
bool isPercentKey(const std::string& key) {
  for (const BonusKey& k : kBonusKeys) {
    if (key == k.key) return k.percent;
  }
  return false;
}

// Truncated toward zero; values beyond the int range are clamped rather than overflowing.
std::string wholeNumber(double value) {
  // Tested first because NaN fails both range checks below and has no defined conversion to int.
  if (std::isnan(value)) return "0";
  if (value <= -2147483648.0) return "-2147483648";
  if (value >= 2147483648.0) return "2147483647";
  return std::to_string(static_cast<int>(value));
}

}  // namespace

std::optional<HeroSkinPrototype> HeroSkinPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("HeroSkinPrototype", json)) return std::nullopt;
  HeroSkinPrototype p;
  p._id = readJsonValue("iD", json, 0);
  // The id is read before this so that it can be passed along, and a row lacking a text is
  // rejected before its numbers are read.
  if (!readRowTexts("HeroSkinPrototype", p._id, json,
                    {{"skinName", &p.skinName},
                     {"greenanimationName", &p.greenanimationName},
                     {"blueanimationName", &p.blueanimationName},
                     {"purpleanimationName", &p.purpleanimationName},
                     {"goldenanimationName", &p.goldenanimationName},
                     {"specialanimationName", &p.specialanimationName}})) {
    return std::nullopt;
  }
  p.cardID = readJsonValue("cardID", json, 0);
  for (const BonusKey& k : kBonusKeys) p.*k.member = static_cast<float>(readJsonValue(k.key, json, 0.0));
  // Each key added at the end, in key order: thousands of skins make the map without searching it.
  for (const BonusKey* k : bonusKeysInKeyOrder())
    p.attributeMap.emplace_hint(p.attributeMap.end(), k->key, p.*k->member);
  p.price = readJsonValue("price", json, 0);
  p.vipBuy = readJsonValue("vipBuy", json, 0);
  return p;
}

// Scans the whole skin table on each call. The vector is not cleared, so if it already holds two
// ids and three skins match, the result is 5.
int HeroSkinPrototype::getSkinListByCategory(int heroType, std::vector<int>& out) {
  for (const auto& [id, skin] : DBTableBase<HeroSkinPrototype, int>::getDBTableInstance()) {
    if (skin.cardID == heroType) out.push_back(id);
  }
  return static_cast<int>(out.size());
}

std::string HeroSkinPrototype::getLocalizedName() const { return localizedString("skinname" + std::to_string(_id)); }

// The name "Foo" with rarity 3 ends in "Card_Foo03.png".
std::string HeroSkinPrototype::getAvatarFileName(ERarity::Enum rarity) const {
  return "CCBPublish/Textures/Avatar/Avatar_card/Card_" + skinName + rarityDigits(rarity) + ".png";
}

engine::Texture* HeroSkinPrototype::getAvatarTexture(ERarity::Enum rarity) const {
  // Needs no check for an empty name, unlike the icon texture, because the path always has its
  // fixed parts.
  return engine::Textures::shared().add(getAvatarFileName(rarity));
}

std::vector<std::pair<std::string, std::string>> HeroSkinPrototype::getAttributes() const {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& [key, value] : attributeMap) {
    // The map holds zeros too; they are dropped only here, for display.
    if (value == 0) continue;
    std::string label = localizedString("equipattr_" + key);
    // Removes just the first "#"; a label without one is used as it is.
    auto hash = label.find('#');
    if (hash != std::string::npos) label.erase(hash, 1);
    // A fraction of 0.125 becomes 12.5 and shows as "12%". The product is taken in float on
    // purpose of rounding: 0.29 gives 29, while the same stored value multiplied in double falls
    // just below and would show as 28.
    std::string text = isPercentKey(key) ? wholeNumber(value * 100.0f) + "%" : wholeNumber(value);
    lines.emplace_back(label, text);
  }
  return lines;
}
