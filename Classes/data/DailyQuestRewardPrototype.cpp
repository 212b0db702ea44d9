/*
 * Reads the daily score rewards and finds the next one a player has yet to reach.
 */
#include "data/DailyQuestRewardPrototype.h"

#include <rapidjson/document.h>

#include "data/DBTableBase.h"
#include "data/ReadJsonValue.h"
#include "data/WorldParPrototype.h"

std::optional<DailyQuestRewardPrototype> DailyQuestRewardPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("DailyQuestRewardPrototype", json)) return std::nullopt;
  DailyQuestRewardPrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.condition = readJsonValue("condition", json, 0);
  p.reward = readJsonValue("reward", json, 0);
  p.rewardicon = readJsonValue("rewardicon", json, std::string());
  p.rewardname = readJsonValue("rewardname", json, std::string());
  return p;
}

DailyQuestRewardPrototype* DailyQuestRewardPrototype::findByCondition(int score) {
  using Table = DBTableBase<DailyQuestRewardPrototype, int>;
  // Starting at the maximum daily score leaves out rewards that need more than that.
  int best = WorldParPrototype::shared().maxdailyscore;
  DailyQuestRewardPrototype* result = nullptr;
  for (int id : Table::getKeyList()) {
    DailyQuestRewardPrototype* row = Table::findByID(id);
    // Narrows down to the lowest condition above the score. With conditions 20, 50 and 80, a
    // maximum of 100 and score 30, 20 is passed over, 50 is taken and 80 then fails. On equal
    // conditions the later row in the file wins.
    if (row && row->condition <= best && row->condition > score) {
      best = row->condition;
      result = row;
    }
  }
  return result;
}
