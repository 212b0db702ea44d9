#pragma once

#include <map>
#include <vector>

#include <json/forwards.h>

#include "data/CardSkin.h"

// The hero skins the player owns and the skin each hero type wears, by hero type. One for the process,
// emptied with the other records of the player on the way back to login. Main thread only.
class SkinBag {
 public:
  static SkinBag* Self();

  // Owns and wears nothing.
  void clear();

  // Applies a "skin" delta list: each element of "modifyType" 1 adds its skin, and wears it when its
  // "status" is 1; other elements change nothing. A malformed element is skipped and logged.
  void loadFromJson(const Json::Value& list);
  // Overwrites the entry of the same skin id, else appends.
  void addSkin(int heroType, CardSkin skin);
  // Removes the first entry of that skin id.
  void removeSkin(int heroType, int skinId);
  bool hasSkin(int heroType, int skinId) const;
  // In the order first added; empty for an unknown type.
  std::vector<CardSkin> getSkinList(int heroType) const;
  void equip(int heroType, int skinId);
  // 0 when the type wears no skin.
  int curEquipID(int heroType) const;

 private:
  SkinBag() = default;

  std::map<int, std::vector<CardSkin>> _skins;
  std::map<int, int> _worn;
};
