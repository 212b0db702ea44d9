#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

#include "data/GenericItem.h"

// A row of "item.json": an item (1xxxxx) or one of the currencies shown as items (999996 experience,
// 999998 gems, 999999 gold).
class ItemPrototype final : public GenericItem {
 public:
  // Null (logged) when the row is not an object or lacks "itemName".
  static std::optional<ItemPrototype> createByJson(const rapidjson::Value& json);

  std::string getLocalizedName() const override;
  std::string getLocalizedDesc() const override;
  std::string getIconFileName() const override;
  int getItemId() const override { return _id; }

  std::string itemName;  // file stem of the icon
  int price = 0;
  int type = 0;
  int useType = 0;
  int useLevel = 0;
  int showtype = 0;
  int consumption = 0;
};
