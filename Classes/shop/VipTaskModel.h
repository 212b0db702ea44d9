#pragma once

#include <json/value.h>

#include <map>
#include <memory>
#include <string>

#include "engine/base/RefCounted.h"
#include "net/GameHttpObject.h"
#include "net/GameHttpObjectDelegate.h"

// The VIP tasks (achievements) as the server reports them: a task is done when it is listed, and its
// reward taken when its status is 1. It fetches the states, claims rewards and reports the rate-the-game
// action; screens read the states and the last reply's "drop". Held by shared pointer; a reply after the last
// owner has gone is dropped. Main thread only.
class VipTaskModel final : public GameHttpObjectDelegate {
 public:
  struct TaskState {
    int status = 0;
    int value = 0;  // the server's; kept, never shown
  };

  // The rate-the-game task.
  static constexpr int kEvaluationTask = 42;
  // Ids below this are achievements for the hub's badge.
  static constexpr int kFirstActivityTask = 1000;
  static constexpr const char* kEventReason = "成就";

  static std::shared_ptr<VipTaskModel> make();

  // "VipServlet", tag "query"; posts "VipTaskUpdated", or "VipTaskUpdateFailed" with the error text.
  void query() const;
  // Claims the reward of a done task; posts "VipTaskGotReward", or "VipTaskGetRewardFailed" with the text.
  void getReward(int id) const;
  // Reports the rate-the-game action of the task, answered as a claim.
  void getEvaluation(int id) const;
  bool hasDone(int id) const { return _tasks.count(id) != 0; }
  bool hasTakenReward(int id) const;
  // Some done task with an id below 1000 whose reward is not taken.
  bool hasCanReward() const;
  const std::map<int, TaskState>& tasks() const { return _tasks; }
  // The last successful reply, whole (its "drop" is what a claim brought).
  const Json::Value& lastReply() const { return _lastReply; }

  // Lists built on this model carry the rate-the-game row.
  bool showEvaluation = false;

  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override;

 private:
  VipTaskModel() = default;
  void readTasks(const Json::Value& reply);

  std::map<int, TaskState> _tasks;
  Json::Value _lastReply;
  engine::Retained<GameHttpObject> _http;
};
