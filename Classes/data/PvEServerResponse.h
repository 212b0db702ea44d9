#pragma once

#include <json/value.h>

#include <list>
#include <map>
#include <string>
#include <utility>

#include "data/RobPlayer.h"

class GenericItem;

// A read-only view over a copy of a fight, sweep or reward reply.
class PvEServerResponse : public Json::Value {
 public:
  using ItemList = std::list<std::pair<const GenericItem*, int>>;
  using IdList = std::list<std::pair<int, int>>;
  // Keyed by the number of each "dropMap" member name; each view holds only "drop".
  using SweepRewards = std::map<int, PvEServerResponse>;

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
  // (id, count) of each "id;count" text of "drop"."dropList"; a text without its count is skipped.
  IdList getDroppedList() const;
  // (id, count) of each "id;count" text of "loginDayReward", read as "dropList" is.
  IdList getloginDailyRewards() const;
  // The "id" of the first element of "drop"."drop"; -1 without one.
  int getDroppedRecipeDebrisId() const;
  // The ambusher of an ambush or random-plunder reply; throws std::logic_error without "targetRole".
  RobPlayer getGankOpponent() const;
  // "fightMsg"."reason" is 3, 4 or 15.
  bool isRandomEventBattle() const;
  // A random-event battle of reason 15.
  bool isWorldGrassRandomEventBattle() const;
  // "Gank" for reason 3 or 15, "Farm" for 4; throws the text "Cannot determine random event type" otherwise.
  std::string getRandomEventType() const;
  int getStarPoint() const;
  SweepRewards getSweepRewards() const;

 private:
  IdList idList(const Json::Value& texts) const;
  // "fightMsg"."reason", 0 when absent.
  int reason() const;
};
