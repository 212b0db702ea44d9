#pragma once

#include <json/value.h>

#include <map>
#include <memory>
#include <string>

#include "engine/base/RefCounted.h"
#include "net/GameHttpObject.h"
#include "net/GameHttpObjectDelegate.h"

// The VIP tasks (achievements) as the server reports them: a task is done when it is listed, and its
// reward taken when its status is 1. Held by shared pointer; a reply after the last owner has gone is
// dropped.
class VipTaskModel final : public GameHttpObjectDelegate {
 public:
  struct TaskState {
    int status = 0;
    int value = 0;
  };

  static std::shared_ptr<VipTaskModel> make();

  // "VipServlet", tag "query"; posts "VipTaskUpdated", or "VipTaskUpdateFailed" with the error text.
  void query() const;
  bool hasDone(int id) const { return _tasks.count(id) != 0; }
  bool hasTakenReward(int id) const;
  // Some done task with an id up to 999 whose reward is not taken.
  bool hasCanReward() const;
  const std::map<int, TaskState>& tasks() const { return _tasks; }

  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override;

 private:
  VipTaskModel() = default;
  std::map<int, TaskState> _tasks;
  Json::Value _lastReply;
  engine::Retained<GameHttpObject> _http;
};
