#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

// A row of "recharge.json": a recharge offer.
class PayPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<PayPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }
  // The first row of the type in file order, or null.
  static PayPrototype* findByType(int type);

  int id = 0;
  int coin = 0;   // gems given
  int money = 0;  // price in the channel's currency
  float discount = 0;
  int type = 0;  // 200 monthly card, 201 to 204 first-purchase offers
  int seat = 0;
  int present = 0;  // extra gems
  std::string product_ID_IOS;
  std::string product_ID_google;
  std::string storePriceText;  // set by the purchase screens from the store
};
