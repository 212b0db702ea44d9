#pragma once

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "net/GameHttpObject.h"
#include "net/GameHttpObjectDelegate.h"
#include "shop/DailyQuest.h"

class DailyQuestRewardPrototype;

// The daily quests as the server counts them: one quest per "task.json" row in ascending id, the day's score
// of the last reply, and the claims of a quest's reward and of the score reward. Held by shared pointer; a reply
// arriving after the last owner has gone is dropped.
class DailyQuestModel final : public GameHttpObjectDelegate {
 public:
  static constexpr const char* kUpdated = "DailyQuestsUpdated";
  static constexpr const char* kUpdateFailed = "DailyQuestsUpdateFailed";
  static constexpr const char* kUpdateTag = "UpdateDailyQuests";
  static constexpr const char* kQuestRewardTag = "GetQuestReward";
  static constexpr const char* kScoreRewardTag = "GetScoreReward";
  static constexpr const char* kEventReason = "每日任务";

  static std::shared_ptr<DailyQuestModel> make();

  // Tag "UpdateDailyQuests"; posts "DailyQuestsUpdated", or "DailyQuestsUpdateFailed" with the error text.
  void updateDailyQuests();
  // Tag "GetQuestReward"; posts "BeginGetQuestReward" once sent, then "GotQuestReward" or "GetQuestRewardFailed".
  void getQuestReward(int id);
  // Tag "GetScoreReward"; posts "GotQuestReward" or "GetQuestRewardFailed".
  void getScoreReward();
  // The score-reward row aimed at next for the player's own "taskScore" (the mark of the rewards taken), or null.
  const DailyQuestRewardPrototype* getScoreRewardProto() const;
  // The day's score of the last reply that carried one.
  int getTaskScore() const { return _taskScore; }
  const std::vector<DailyQuest>& quests() const { return _quests; }
  // The last successful reply; null while a request is out or after a failure.
  const Json::Value& lastReply() const { return _lastReply; }

  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override;

 private:
  DailyQuestModel() = default;
  void send(const char* tag, const std::string& body);
  void takeQuestStates(const Json::Value& tasks);

  std::vector<DailyQuest> _quests;
  int _taskScore = 0;
  Json::Value _lastReply;
  engine::Retained<GameHttpObject> _http;
};
