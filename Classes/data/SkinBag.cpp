/*
 * Keeps two maps by hero type, one of owned skins and one of the skin worn. Server deltas enter
 * through loadFromJson, which passes each accepted element to addSkin and, if it is marked as
 * worn, to equip. The lookups search with find, so asking about an unknown hero type adds no
 * entry.
 */
#include "data/SkinBag.h"

#include <algorithm>

#include <json/value.h>

#include "data/PlayerStateJson.h"
#include "data/ReadJsonValue.h"

SkinBag* SkinBag::Self() {
  static SkinBag* bag = new SkinBag();
  return bag;
}

void SkinBag::clear() {
  _skins.clear();
  _worn.clear();
}

void SkinBag::loadFromJson(const Json::Value& list) {
  forEachDelta("skin", list, "cardId", [this](const Json::Value& e, int modifyType, int heroType) {
    if (modifyType != 1) return;
    int skinId = 0;
    // A default of 0 could not tell a missing id from a real one, and a worn id of 0 would read as
    // no skin in curEquipID.
    if (!jsonToInt(memberOf(e, "skinId"), skinId)) {
      logBadPlayerState("skin", "an element without an int \"skinId\" was skipped");
      return;
    }
    addSkin(heroType, {readJsonValue("id", e, 0), skinId});
    // When several elements for one hero type have status 1, the last one stays worn, as equip
    // overwrites.
    if (readJsonValue("status", e, 0) == 1) equip(heroType, skinId);
  });
}

void SkinBag::addSkin(int heroType, CardSkin skin) {
  // Creates an empty list the first time a hero type gains a skin.
  std::vector<CardSkin>& owned = _skins[heroType];
  // Matches on skinId alone: with 7 and 9 owned, adding 7 again replaces the first entry and the
  // order stays 7, 9.
  auto it = std::find_if(owned.begin(), owned.end(), [&](const CardSkin& s) { return s.skinId == skin.skinId; });
  if (it != owned.end()) {
    *it = skin;
  } else {
    owned.push_back(skin);
  }
}

void SkinBag::removeSkin(int heroType, int skinId) {
  auto found = _skins.find(heroType);
  if (found == _skins.end()) return;
  std::vector<CardSkin>& owned = found->second;
  auto it = std::find_if(owned.begin(), owned.end(), [&](const CardSkin& s) { return s.skinId == skinId; });
  if (it != owned.end()) owned.erase(it);
}

bool SkinBag::hasSkin(int heroType, int skinId) const {
  auto found = _skins.find(heroType);
  if (found == _skins.end()) return false;
  const std::vector<CardSkin>& owned = found->second;
  return std::any_of(owned.begin(), owned.end(), [&](const CardSkin& s) { return s.skinId == skinId; });
}

std::vector<CardSkin> SkinBag::getSkinList(int heroType) const {
  auto found = _skins.find(heroType);
  return found == _skins.end() ? std::vector<CardSkin>() : found->second;
}

void SkinBag::equip(int heroType, int skinId) { _worn[heroType] = skinId; }

int SkinBag::curEquipID(int heroType) const {
  auto found = _worn.find(heroType);
  return found == _worn.end() ? 0 : found->second;
}
