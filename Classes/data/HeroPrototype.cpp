/*
 * Fills a hero row from JSON, mostly through tables that pair keys with members, and splits the
 * profession tags out of one comma-separated text. Pictures are not stored: each call looks up the
 * default skin's row and asks it, so the skin table must be loaded by then. The name needs only
 * the skin id and the localised texts.
 */
#include "data/HeroPrototype.h"

#include <rapidjson/document.h>

#include "base/StringUtil.h"
#include "data/DBTableBase.h"
#include "data/HeroSkinPrototype.h"
#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"

namespace {

// Only int members fit this table; a column of another type needs its own table or its own read in
// createByJson.
const IntKey<HeroPrototype> kPlainInts[] = {
    {"rarity", &HeroPrototype::rarity},
    {"control", &HeroPrototype::control},
    {"skill01ID", &HeroPrototype::skill01ID},
    {"skill02ID", &HeroPrototype::skill02ID},
    {"skill03ID", &HeroPrototype::skill03ID},
    {"ba_HP", &HeroPrototype::ba_HP},
    {"ba_AR", &HeroPrototype::ba_AR},
    {"ba_MR", &HeroPrototype::ba_MR},
    {"ba_AD", &HeroPrototype::ba_AD},
    {"ba_MS", &HeroPrototype::ba_MS},
    {"at_AP", &HeroPrototype::at_AP},
    {"at_CC", &HeroPrototype::at_CC},
    {"at_CDR", &HeroPrototype::at_CDR},
    {"at_HE", &HeroPrototype::at_HE},
    {"at_HE_P", &HeroPrototype::at_HE_P},
    {"at_IAR", &HeroPrototype::at_IAR},
    {"at_IMR", &HeroPrototype::at_IMR},
    {"at_LS", &HeroPrototype::at_LS},
    {"at_SV", &HeroPrototype::at_SV},
    {"at_TE", &HeroPrototype::at_TE},
    {"defaultskin", &HeroPrototype::defaultskin},
};

struct FloatKey {
  const char* key;
  float HeroPrototype::*member;
};

const FloatKey kLevelFactors[] = {
    {"lv_AD", &HeroPrototype::lv_AD}, {"lv_AR", &HeroPrototype::lv_AR}, {"lv_AS", &HeroPrototype::lv_AS},
    {"lv_HP", &HeroPrototype::lv_HP}, {"lv_MR", &HeroPrototype::lv_MR}, {"lv_MS", &HeroPrototype::lv_MS},
};

// Looked up afresh on each call, so no pointer into the skin table is kept. Callers must handle
// null, which they turn into an empty name or a null texture.
const HeroSkinPrototype* skinOf(const HeroPrototype& hero) {
  return DBTableBase<HeroSkinPrototype, int>::findByID(hero.defaultskin);
}

}  // namespace

std::optional<HeroPrototype> HeroPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("HeroPrototype", json)) return std::nullopt;
  HeroPrototype p;
  p._id = readJsonValue("iD", json, 0);
  readIntKeys(p, json, kPlainInts);
  // These four members are double, so neither the int table nor the float table can hold them.
  p.ba_AS = readJsonValue("ba_AS", json, 0.0);
  p.at_CCD = readJsonValue("at_CCD", json, 0.0);
  p.at_IAR_P = readJsonValue("at_IAR_P", json, 0.0);
  p.at_IMR_P = readJsonValue("at_IMR_P", json, 0.0);
  for (const FloatKey& k : kLevelFactors) p.*k.member = static_cast<float>(readJsonValue(k.key, json, 0.0));
  std::string type;
  if (readJsonText("type", json, type)) {
    std::vector<std::string> parts = split(type, ",");
    // Missing tags stay 0 and those after the third are dropped: "3,1" gives 3, 1, 0, and
    // "1,2,3,4" gives 1, 2, 3.
    for (std::size_t i = 0; i < parts.size() && i < p.professionTags.size(); ++i) {
      p.professionTags[i] = decimalValue(parts[i]);
    }
  }
  return p;
}

std::string HeroPrototype::getProfessionString() const {
  std::string text;
  for (std::size_t i = 0; i < professionTags.size(); ++i) {
    // Skipped before the comma is added, so an empty middle slot leaves no double comma: tags 1,
    // 0, 3 give two names with one comma between them.
    if (professionTags[i] == 0) continue;
    if (i > 0) text += ",";
    text += localizedString("profession_" + std::to_string(professionTags[i]));
  }
  return text;
}

// The text key is made from the skin id, not the hero id, so ranks with the same default skin
// share one name.
std::string HeroPrototype::getLocalizedName() const {
  return localizedString("cardname" + std::to_string(defaultskin));
}

std::string HeroPrototype::getIconFileName() const {
  const HeroSkinPrototype* skin = skinOf(*this);
  return skin ? skin->getIconFileName() : std::string();
}

std::string HeroPrototype::getAvatarFileName(ERarity::Enum rarity) const {
  const HeroSkinPrototype* skin = skinOf(*this);
  return skin ? skin->getAvatarFileName(rarity) : std::string();
}

engine::Texture* HeroPrototype::getAvatarTexture(ERarity::Enum rarity) const {
  const HeroSkinPrototype* skin = skinOf(*this);
  return skin ? skin->getAvatarTexture(rarity) : nullptr;
}
