#include "shop/DailyQuestModel.h"

#include "base/GameNames.h"
#include "data/DailyQuestRewardPrototype.h"
#include "data/User.h"
#include "engine/services/Notifier.h"

namespace {

constexpr const char* kUpdateTag = "UpdateDailyQuests";

}  // namespace

std::shared_ptr<DailyQuestModel> DailyQuestModel::make() {
  std::shared_ptr<DailyQuestModel> model(new DailyQuestModel());
  model->_http = GameHttpObject::create(model);
  return model;
}

void DailyQuestModel::updateDailyQuests() {
  _lastReply = Json::Value();
  _http->send(servlet::kTaskServlet, kUpdateTag, "data={\"type\":1}");
}

const DailyQuestRewardPrototype* DailyQuestModel::getScoreRewardProto() const {
  return DailyQuestRewardPrototype::findByCondition(User::Self()->taskScore);
}

void DailyQuestModel::onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) {
  if (tag != kUpdateTag) return;
  if (code != 0) {
    engine::Notifier::shared().post(kUpdateFailed, engine::BoxedString::create(desc));
    return;
  }
  User::Self()->LoadFromJson(reply);
  _lastReply = reply;
  if (reply["taskScore"].isInt()) _taskScore = reply["taskScore"].asInt();
  const Json::Value& tasks = reply["task"];
  if (tasks.isArray()) {
    for (const Json::Value& task : tasks) {
      if (!task.isObject() || !task["taskId"].isInt()) continue;
      QuestState& state = _quests[task["taskId"].asInt()];
      state.received = task["status"].isInt() && task["status"].asInt() != 0;
      state.count = task["count"].isInt() ? task["count"].asInt() : 0;
    }
  }
  engine::Notifier::shared().post(kUpdated);
}
