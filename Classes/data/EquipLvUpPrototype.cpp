#include "data/EquipLvUpPrototype.h"

#include <string>

#include <json/value.h>

#include "data/ReadJsonValue.h"

std::optional<EquipLvUpPrototype> EquipLvUpPrototype::createByJson(const Json::Value& json) {
  if (!isRowObject("EquipLvUpPrototype", json)) return std::nullopt;
  static const char* const kWords[] = {"green", "blue", "purple", "golden"};
  EquipLvUpPrototype p;
  p.id = readJsonValue("iD", json, 0);
  for (int r = 0; r < 4; ++r) {
    auto rarity = static_cast<ERarity::Enum>(r + 1);
    p.need[rarity] = readJsonValue((std::string(kWords[r]) + "Need").c_str(), json, 0);
    p.total[rarity] = readJsonValue((std::string(kWords[r]) + "total").c_str(), json, 0);
  }
  return p;
}
