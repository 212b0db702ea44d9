#include "shop/DailyQuestModel.h"

#include "data/DailyQuestRewardPrototype.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "runtime/GameNames.h"
#include "runtime/ServletPost.h"

namespace {

constexpr const char* kUpdateTag = "UpdateDailyQuests";

}  // namespace

std::shared_ptr<DailyQuestModel> DailyQuestModel::make() {
  return std::shared_ptr<DailyQuestModel>(new DailyQuestModel());
}

void DailyQuestModel::updateDailyQuests() {
  _lastReply = Json::Value();
  std::weak_ptr<DailyQuestModel> self = shared_from_this();
  ServletPost::send(servlet::kTaskServlet, kUpdateTag, "data={\"type\":1}",
                    [self](int code, const std::string& desc, const std::string& tag, const Json::Value& reply) {
                      if (auto model = self.lock()) model->onRecv(code, desc, tag, reply);
                    });
}

const DailyQuestRewardPrototype* DailyQuestModel::getScoreRewardProto() const {
  return DailyQuestRewardPrototype::findByCondition(User::Self()->taskScore);
}

void DailyQuestModel::onRecv(int code, const std::string& desc, const std::string& tag, const Json::Value& reply) {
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
