#pragma once

#include <optional>
#include <string>

#include <rapidjson/fwd.h>

// A row of "task_reward.json": a reward for reaching a daily-quest score.
class DailyQuestRewardPrototype {
 public:
  // Null (logged) for a non-object.
  static std::optional<DailyQuestRewardPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return id; }
  // The reward to aim at next: the smallest condition above score that does not exceed the world
  // parameter "maxdailyscore" (the last in file order among equals), or null.
  static DailyQuestRewardPrototype* findByCondition(int score);

  int id = 0;
  int condition = 0;  // score needed
  int reward = 0;
  std::string rewardicon;
  std::string rewardname;
};
