/*
 * Loads equipment rows and supplies their localised names. Attribute bonuses are picked by a fixed
 * key list and kept in an EquipAttribute under the same names. The combine links stay empty here.
 */
#include "data/EquipPrototype.h"

#include <rapidjson/document.h>

#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"

namespace {

// A bonus whose key is not in this list is not loaded, and nothing is logged for it.
const char* const kAttributeKeys[] = {
    "at_AD",    "at_AP",  "at_AR",    "at_AS",   "at_CC",    "at_CCD",   "at_CDR",   "at_HE",    "at_HE_P",
    "at_HP",    "at_IAD", "at_IAD_P", "at_IAP",  "at_IAP_P", "at_IAR",   "at_IAR_P", "at_IMR",   "at_IMR_P",
    "at_ITD_P", "at_LS",  "at_MR",    "at_MS",   "at_RAD",   "at_RAD_P", "at_RAP",   "at_RAP_P", "at_RTD_P",
    "at_SV",    "at_TE",  "ba_AD_P",  "ba_AR_P", "ba_AS_P",  "ba_HP_P",  "ba_MR_P",  "ba_MS_P",
};

}  // namespace

std::optional<EquipPrototype> EquipPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("EquipPrototype", json)) return std::nullopt;
  EquipPrototype p;
  p._id = readJsonValue("iD", json, 0);
  if (!readRowTexts("EquipPrototype", p._id, json, {{"itemName", &p.itemName}})) return std::nullopt;
  p.type = readJsonValue("type", json, 0);
  p.equipRarity = readJsonValue("equipRarity", json, 0);
  p.price = readJsonValue("price", json, 0);
  p.passiveID = readJsonValue("passiveID", json, 0);
  // Missing keys read as 0.0, which setAttr ignores, so no filtering is needed here.
  for (const char* key : kAttributeKeys) p.attributes.setAttr(key, readJsonValue(key, json, 0.0));
  return p;
}

// The name comes from the text table, for example under "equipname401001"; itemName serves only
// the icon.
std::string EquipPrototype::getLocalizedName() const { return localizedString("equipname" + std::to_string(_id)); }
