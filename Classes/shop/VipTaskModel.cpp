/*
 * Keeps the server's task states and turns each reply into a notification. Queries and claims go
 * out through one HTTP object and return to onRecv, which tells them apart by tag. A successful
 * reply updates the stored reply, the user and the task map before the notification is posted, so
 * an observer reads the new state.
 */
#include "shop/VipTaskModel.h"

#include "base/GameNames.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "runtime/GameEventManager.h"

namespace {

constexpr const char* kQueryTag = "query";
constexpr const char* kRewardTag = "get-reward";

std::string claimBody(int type, int id) {
  return "data={\"type\":" + std::to_string(type) + ",\"id\":" + std::to_string(id) + "}";
}

}  // namespace

std::shared_ptr<VipTaskModel> VipTaskModel::make() {
  // The model must be owned by a shared pointer before the HTTP object is created, as that takes
  // the pointer as its delegate. The private constructor rules out std::make_shared.
  std::shared_ptr<VipTaskModel> model(new VipTaskModel());
  model->_http = GameHttpObject::create(model);
  return model;
}

void VipTaskModel::query() const { _http->send(servlet::kVipServlet, kQueryTag, "data={\"type\":1}"); }

void VipTaskModel::getReward(int id) const { _http->send(servlet::kVipServlet, kRewardTag, claimBody(2, id)); }

// It differs from getReward only in the type: task 42 sends {"type":3,"id":42}. The shared tag
// makes onRecv treat the answer as a claim.
void VipTaskModel::getEvaluation(int id) const { _http->send(servlet::kVipServlet, kRewardTag, claimBody(3, id)); }

bool VipTaskModel::hasTakenReward(int id) const {
  auto it = _tasks.find(id);
  return it != _tasks.end() && it->second.status == 1;
}

bool VipTaskModel::hasCanReward() const {
  // Being listed already means done, so only the status is tested.
  for (const auto& [id, state] : _tasks)
    if (id < kFirstActivityTask && state.status != 1) return true;
  return false;
}

void VipTaskModel::readTasks(const Json::Value& reply) {
  const Json::Value& tasks = reply["vipTask"];
  // A reply without the array keeps the old states, while an empty array clears them.
  if (!tasks.isArray()) return;
  _tasks.clear();
  for (const Json::Value& task : tasks) {
    if (!task.isObject() || !task["taskId"].isInt()) continue;
    // If an id comes twice, the later entry wins.
    TaskState& state = _tasks[task["taskId"].asInt()];
    state.status = task["status"].isInt() ? task["status"].asInt() : 0;
    state.value = task["value"].isInt() ? task["value"].asInt() : 0;
  }
}

void VipTaskModel::onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) {
  bool claim = tag == kRewardTag;
  if (!claim && tag != kQueryTag) return;
  engine::Notifier& notifier = engine::Notifier::shared();
  if (code != 0) {
    notifier.post(claim ? notification::kVipTaskGetRewardFailed : notification::kVipTaskUpdateFailed,
                  engine::BoxedString::create(desc));
    return;
  }
  _lastReply = reply;
  // This runs before the user loads the reply on the next line; keep that order.
  if (claim) GameEventManager::shared()->checkUserData(reply, kEventReason);
  User::Self()->LoadFromJson(reply);
  readTasks(reply);
  notifier.post(claim ? notification::kVipTaskGotReward : notification::kVipTaskUpdated);
}
