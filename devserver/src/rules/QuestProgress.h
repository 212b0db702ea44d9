#pragma once

#include "devserver/PlayerState.h"
#include "devserver/World.h"

#include <string>

namespace devserver::rules {

// The day's quest counters. A quest's type is the part of its "task.json" "eventtype" before the first ";";
// each road of the server that a quest counts raises its type once, in the one place the road passes on
// success. Counts stop at the quest's "maxdone"; the day's score is the "scone" of every quest at it.
class QuestProgress {
 public:
  // The types the roads raise.
  static constexpr const char* kEnterGame = "11";
  static constexpr const char* kDailyReward = "12";
  static constexpr const char* kCampaignWin = "21";
  static constexpr const char* kMapPassed = "22";
  static constexpr const char* kSweep = "23";
  static constexpr const char* kStarChest = "24";
  static constexpr const char* kPlunder = "31";
  static constexpr const char* kMail = "32";
  static constexpr const char* kArena = "33";
  static constexpr const char* kFollow = "34";
  static constexpr const char* kEquipEnhance = "41";
  static constexpr const char* kEquipCombine = "42";
  static constexpr const char* kEquipSell = "43";
  static constexpr const char* kHeroLevelUp = "51";
  static constexpr const char* kHeroAdvance = "52";
  static constexpr const char* kUseItem = "61";
  static constexpr const char* kSellItem = "62";
  static constexpr const char* kGachaOnce = "71";
  static constexpr const char* kGachaTen = "72";
  static constexpr const char* kGachaFree = "73";
  static constexpr const char* kEnergyRefill = "81";
  static constexpr const char* kPkPointRefill = "82";

  // Raises every quest of the type by `times`, each up to its target; the role is stored again when one moved.
  static void raise(World& world, PlayerState& player, const std::string& type, int times = 1);
  // The quest's type: its "eventtype" up to the first ";".
  static std::string typeOf(const Json::Value& row);
  static bool finished(const Json::Value& row, const PlayerState& player);
  // The "scone" of every finished quest.
  static int score(World& world, const PlayerState& player);
};

}  // namespace devserver::rules
