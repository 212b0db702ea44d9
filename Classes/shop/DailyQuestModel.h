#pragma once

#include <json/value.h>

#include <map>
#include <memory>
#include <string>

#include "engine/base/RefCounted.h"
#include "net/GameHttpObject.h"
#include "net/GameHttpObjectDelegate.h"

class DailyQuestRewardPrototype;

// The daily quests as the server counts them: the score and each quest's count and claim. Held by shared
// pointer; a reply arriving after the last owner has gone is dropped.
class DailyQuestModel final : public GameHttpObjectDelegate {
 public:
  struct QuestState {
    int count = 0;
    bool received = false;
  };

  static constexpr const char* kUpdated = "DailyQuestsUpdated";
  static constexpr const char* kUpdateFailed = "DailyQuestsUpdateFailed";

  static std::shared_ptr<DailyQuestModel> make();

  // "TaskServlet", tag "UpdateDailyQuests"; posts "DailyQuestsUpdated", or "DailyQuestsUpdateFailed" with
  // the error text.
  void updateDailyQuests();
  // The score-reward row aimed at next for the player's task score, or null.
  const DailyQuestRewardPrototype* getScoreRewardProto() const;
  int getTaskScore() const { return _taskScore; }
  // By quest id, as last reported.
  const std::map<int, QuestState>& quests() const { return _quests; }

  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override;

 private:
  DailyQuestModel() = default;
  int _taskScore = 0;
  std::map<int, QuestState> _quests;
  Json::Value _lastReply;
  engine::Retained<GameHttpObject> _http;
};
