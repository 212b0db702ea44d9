#pragma once

#include <optional>

#include <rapidjson/fwd.h>

// A row of the zone's "r_mall_" file: goods of the shop.
class StorePrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<StorePrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }

  int id = 0;
  int item = 0;  // item id sold
  int price = 0;
  int currencyType = 0;
  float discount = 0;
  int seat = 0;  // 1000 to 1999 goods, 2000 to 2999 gifts
  int state = 0;
  int viplv = 0;
  int limitteam = 0;  // purchase-limit group
  int limitsaleadd = 0;
};
