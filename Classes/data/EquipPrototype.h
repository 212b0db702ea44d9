#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "data/EquipAttribute.h"
#include "data/GenericItem.h"

// A row of "equip.json": an equipment piece (4xxxxx) with its non-zero attribute bonuses. The loader
// adds the combine links once the combine file has been read.
class EquipPrototype final : public GenericItem {
 public:
  // Null (logged) when the row is not an object or lacks "itemName".
  static std::optional<EquipPrototype> createByJson(const rapidjson::Value& json);

  std::string getLocalizedName() const override;
  std::string getLocalizedDesc() const override { return std::string(); }
  ERarity::Enum getRarity() const override { return static_cast<ERarity::Enum>(equipRarity); }
  std::string getIconFileName() const override { return itemName + ".png"; }

  std::string itemName;  // file stem of the icon
  int type = 0;
  int equipRarity = 0;
  int price = 0;
  int passiveID = 0;  // 0 = no passive
  EquipAttribute attributes;
  std::set<int> combineTargets;       // pieces this one is a combine material for
  std::vector<int> combineMaterials;  // materials of the combine rows making this one, repeats kept
};
