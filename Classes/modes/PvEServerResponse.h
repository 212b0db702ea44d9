#pragma once

#include <json/value.h>

#include <list>
#include <string>
#include <utility>

class GenericItem;

// A read-only view over a copy of a fight, sweep or reward reply.
class PvEServerResponse : public Json::Value {
 public:
  using ItemList = std::list<std::pair<const GenericItem*, int>>;

  PvEServerResponse() = default;
  explicit PvEServerResponse(const Json::Value& reply) : Json::Value(reply) {}

  // "drop"."gold" and "drop"."exp"; 0 when missing.
  int getDroppedGold() const;
  int getDroppedExp() const;
  // The items of "drop" without the currencies.
  ItemList getDroppedItems() const;
  // A copy of the battle script "fightMsg"; null when missing.
  Json::Value getFightMsg() const;
  // "fightMsg"."roleName" ("" when missing) and "fightMsg"."roleLv" (0).
  std::string getOpponentName() const;
  int getOpponentLevel() const;
  // The items of "drop" with gold and experience first and gems last, as their item rows.
  ItemList getDroppedItemsAll() const;
  // The items of any object of the "drop" shape; the currencies only when asked for. Ids no table holds are
  // skipped.
  ItemList getItemsFromJson(const Json::Value& value, bool withCurrencies) const;
};
