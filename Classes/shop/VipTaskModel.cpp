#include "shop/VipTaskModel.h"

#include "base/GameNames.h"
#include "data/User.h"
#include "engine/services/Notifier.h"

namespace {

constexpr const char* kQueryTag = "query";
constexpr int kHighestAchievementId = 999;

}  // namespace

std::shared_ptr<VipTaskModel> VipTaskModel::make() {
  std::shared_ptr<VipTaskModel> model(new VipTaskModel());
  model->_http = GameHttpObject::create(model);
  return model;
}

void VipTaskModel::query() const { _http->send(servlet::kVipServlet, kQueryTag, "data={\"type\":1}"); }

bool VipTaskModel::hasTakenReward(int id) const {
  auto it = _tasks.find(id);
  return it != _tasks.end() && it->second.status == 1;
}

bool VipTaskModel::hasCanReward() const {
  for (const auto& [id, state] : _tasks)
    if (id <= kHighestAchievementId && state.status != 1) return true;
  return false;
}

void VipTaskModel::onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) {
  if (tag != kQueryTag) return;
  if (code != 0) {
    engine::Notifier::shared().post(notification::kVipTaskUpdateFailed, engine::BoxedString::create(desc));
    return;
  }
  _lastReply = reply;
  User::Self()->LoadFromJson(reply);
  const Json::Value& tasks = reply["vipTask"];
  if (tasks.isArray()) {
    _tasks.clear();
    for (const Json::Value& task : tasks) {
      if (!task.isObject() || !task["taskId"].isInt()) continue;
      TaskState& state = _tasks[task["taskId"].asInt()];
      state.status = task["status"].isInt() ? task["status"].asInt() : 0;
      state.value = task["value"].isInt() ? task["value"].asInt() : 0;
    }
  }
  engine::Notifier::shared().post(notification::kVipTaskUpdated);
}
