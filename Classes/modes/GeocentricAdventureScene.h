#pragma once

#include <array>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/scene/Scene.h"
#include "modes/GABattleFriendHero.h"
#include "modes/GABattleUserHero.h"

// The tower. Its state is shared by the tower's screens without a reference to one: the last tower state reply
// and the lists made from it. The screen itself is an empty scene tagged with its id until it is built.
class GeocentricAdventureScene {
 public:
  // The sites of one enemy team: NPC skin ids (0 an empty site) and rarities.
  struct NpcTeam {
    std::array<int, 6> skinIds{};
    std::array<int, 6> rarities{};
  };
  static constexpr int kFirstCheckPoint = 1;
  static constexpr int kLastCheckPoint = 17;

  // A new autoreleased scene, never null.
  static engine::Scene* scene();

  // Takes the "data" of a tower state reply with "status" 1: keeps it and rebuilds the shared lists, the check
  // point and the day's counters. Members that are missing or of the wrong type read as empty.
  static void loadTowerState(const Json::Value& data);
  // Back to no run: check point 1, empty lists, the counters recomputed.
  static void clearTowerState();

  // The "friends" entry whose "index" equals it; the null value when none.
  static const Json::Value& getFriendValueByIndex(int index);
  // The "towerMsg" floor of a check point 2 to 17; the null value outside or when missing.
  static const Json::Value& floorOf(int checkPoint);
  // Shows the current floor's recovered HP and plays the timeline on the tower screen; nothing while no tower
  // screen is on.
  static void setPlayAnimation(const std::string& timeline);

  static int _currentCheckPoint;
  static Json::Value _value;
  static std::vector<GABattleUserHero> s_gaBattleUserHeroes;
  static std::vector<GABattleFriendHero> s_gaBattleFriendHeroes;
  static std::array<NpcTeam, 3> s_gaBattleNpcHeroes;
  static int s_resetCount;
  static int s_revivalFreeCount;

 private:
  static void rebuildCounters();
  static void rebuildNpcTeams();
};
