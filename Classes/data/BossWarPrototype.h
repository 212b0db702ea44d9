#pragma once

#include <optional>
#include <string>
#include <vector>

#include <json/forwards.h>

// A row of the zone's "r_bosswar_" file: one stage of a world-boss team.
class BossWarPrototype {
 public:
  // Null (logged) when the row is not an object or lacks one of its five texts.
  static std::optional<BossWarPrototype> createByJson(const Json::Value& json);
  int getId() const { return id; }
  // A copy of the first row in ascending id with the team and index; throws std::logic_error
  // "cannot find BossWarPrototype" when there is none.
  static BossWarPrototype find(int team, int index);

  int id = 0;
  int team = 0;
  int index = 0;
  int preIndex = 0;
  int starttime = 0;
  int closetime = 0;
  std::vector<int> bossIds;  // "bossid1" to "bossid3", zeros kept
  std::string dungeonname;
  std::string dungeondescription;
  std::string dungeonRes;
  std::string dungeonIcon;
  std::string battlescene;
};
