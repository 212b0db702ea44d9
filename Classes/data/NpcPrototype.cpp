/*
 * Builds an opponent card from a JSON row and derives its texts and picture paths on demand. Texts
 * are looked up by keys made from the id, paths are put together from the skin name.
 */
#include "data/NpcPrototype.h"

#include <rapidjson/document.h>

#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"
#include "engine/ui/Textures.h"

std::optional<NpcPrototype> NpcPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("NpcPrototype", json)) return std::nullopt;
  NpcPrototype p;
  p._id = readJsonValue("iD", json, 0);
  // A row without both texts is refused as a whole; the id is already set, since it is passed
  // along.
  if (!readRowTexts("NpcPrototype", p._id, json, {{"skinName", &p.skinName}, {"animationName", &p.animationName}})) {
    return std::nullopt;
  }
  p.type = readJsonValue("type", json, 0);
  p.rarity = readJsonValue("rarity", json, 0);
  p.npcLv = readJsonValue("npcLv", json, 0);
  p.skinId = readJsonValue("skinId", json, 0);
  p.skill01ID = readJsonValue("skill01ID", json, 0);
  p.skill02ID = readJsonValue("skill02ID", json, 0);
  p.skill03ID = readJsonValue("skill03ID", json, 0);
  return p;
}

// Id 600001 looks up "npcname600001".
std::string NpcPrototype::getLocalizedName() const { return localizedString("npcname" + std::to_string(_id)); }

std::string NpcPrototype::getLocalizedDesc() const { return localizedString("npcdescription" + std::to_string(_id)); }

std::string NpcPrototype::getIconFileName() const {
  return "CCBPublish/Textures/Avatar/Avatar_Icon/Icon_" + skinName + ".png";
}

std::string NpcPrototype::getAvatarFileName(ERarity::Enum rarity) const {
  // A skin "012" gives "Card_012" followed by the digits of the rarity, while "112" gives
  // "Card_112.png" whatever the rarity.
  std::string digits = !skinName.empty() && skinName[0] == '0' ? rarityDigits(rarity) : std::string();
  return "CCBPublish/Textures/Avatar/Avatar_card/Card_" + skinName + digits + ".png";
}

engine::Texture* NpcPrototype::getAvatarTexture(ERarity::Enum rarity) const {
  return engine::Textures::shared().add(getAvatarFileName(rarity));
}
