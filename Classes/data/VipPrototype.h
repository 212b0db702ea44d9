#pragma once

#include <map>
#include <optional>

#include <rapidjson/fwd.h>

// A row of "viprole.json": what one VIP level allows.
class VipPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<VipPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return viplevel; }

  int viplevel = 0;
  int competition = 0;
  int energybuying = 0;   // PvE energy refills per day
  int pkpointbuying = 0;  // PvP energy refills per day
  int equipdoublelv = 0;
  int equiptriplelv = 0;
  int fightrate = 0;
  int present = 0;
  int recharge = 0;  // gems recharged in total to reach the level
  int control = 0;
  int skiptime = 0;              // seconds before a battle can be skipped
  std::map<int, int> saleLimit;  // purchase-limit group -> count
  int towercount = 0;
  int servergachacount = 0;
};
