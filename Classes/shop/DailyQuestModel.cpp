/*
 * Builds the quest list from the local table, sends three kinds of request through one HTTP object
 * and merges the replies into the list, told apart by tag. Each send clears the last reply, and a
 * successful reply is stored before the notification goes out, so an observer can read the new
 * quests, score and reply straight from its handler. A failed request changes neither quests nor
 * score.
 */
#include "shop/DailyQuestModel.h"

#include <algorithm>

#include "base/GameNames.h"
#include "data/DBTableBase.h"
#include "data/DailyQuestPrototype.h"
#include "data/DailyQuestRewardPrototype.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "runtime/GameEventManager.h"

std::shared_ptr<DailyQuestModel> DailyQuestModel::make() {
  std::shared_ptr<DailyQuestModel> model(new DailyQuestModel());
  // Needs the shared pointer to exist already, which is why this is done here and not in the
  // constructor.
  model->_http = GameHttpObject::create(model);
  const auto& keys = DBTableBase<DailyQuestPrototype, int>::getKeyList();
  std::vector<int> ids(keys.begin(), keys.end());
  std::sort(ids.begin(), ids.end());
  for (int id : ids)
    if (const DailyQuestPrototype* row = DBTableBase<DailyQuestPrototype, int>::findByID(id))
      model->_quests.emplace_back(*row);
  return model;
}

void DailyQuestModel::send(const char* tag, const std::string& body) {
  _lastReply = Json::Value();
  _http->send(servlet::kTaskServlet, tag, body);
}

void DailyQuestModel::updateDailyQuests() { send(kUpdateTag, "data={\"type\":1}"); }

void DailyQuestModel::getQuestReward(int id) {
  send(kQuestRewardTag, "data={\"type\":2,\"id\":" + std::to_string(id) + "}");
  engine::Notifier::shared().post(notification::kBeginGetQuestReward);
}

void DailyQuestModel::getScoreReward() { send(kScoreRewardTag, "data={\"type\":3}"); }

const DailyQuestRewardPrototype* DailyQuestModel::getScoreRewardProto() const {
  return DailyQuestRewardPrototype::findByCondition(User::Self()->taskScore);
}

// Merges by id: an entry without an integer id, or with an id the table lacks, is skipped, and a
// quest the reply doesn't mention keeps its state. A matched entry without a count falls back to
// 0; a status of 0 means not received, any other integer received.
void DailyQuestModel::takeQuestStates(const Json::Value& tasks) {
  if (!tasks.isArray()) return;
  for (const Json::Value& task : tasks) {
    if (!task.isObject() || !task["taskId"].isInt()) continue;
    auto quest = std::find_if(_quests.begin(), _quests.end(),
                              [&](const DailyQuest& q) { return q.id == task["taskId"].asInt(); });
    if (quest == _quests.end()) continue;
    quest->received = task["status"].isInt() && task["status"].asInt() != 0;
    quest->count = task["count"].isInt() ? task["count"].asInt() : 0;
  }
}

void DailyQuestModel::onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) {
  const bool reward = tag == kQuestRewardTag || tag == kScoreRewardTag;
  if (tag != kUpdateTag && !reward) return;
  engine::Notifier& notifier = engine::Notifier::shared();
  if (code != 0) {
    notifier.post(reward ? notification::kGetQuestRewardFailed : kUpdateFailed, engine::BoxedString::create(desc));
    return;
  }
  if (reward) GameEventManager::shared()->checkUserData(reply, kEventReason);
  User::Self()->LoadFromJson(reply);
  _lastReply = reply;
  // A reply without a score leaves the previous one standing.
  if (reply["taskScore"].isInt()) _taskScore = reply["taskScore"].asInt();
  takeQuestStates(reply["task"]);
  notifier.post(reward ? notification::kGotQuestReward : kUpdated);
}
