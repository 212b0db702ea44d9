/*
 * Runs the VIP task and daily quest models against a scripted HTTP fake. A test scripts a reply,
 * starts a query, steps two frames so the reply is delivered, then compares the collected
 * notifications and the model's state. The request itself is recorded at once and can be checked
 * before any frame is stepped. Player data in a reply ends up in the shared User, not in the
 * model.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GameNames.h"
#include "data/DBTableBase.h"
#include "data/DailyQuestPrototype.h"
#include "data/User.h"
#include "engine/net/HttpService.h"
#include "engine/services/Notifier.h"
#include "net/HttpHost.h"
#include "shop/DailyQuestModel.h"
#include "shop/VipTaskModel.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/FrameStepper.h"

using engine::HttpMethod;
using testing_support::FakeHttp;

namespace {

class Observer : public engine::RefCounted {};

// Takes over the reference an object is made with.
template <class T>
engine::Retained<T> adopt(T* object) {
  // The handle takes its reference before the original one is released; the other way round, the
  // count would reach zero and the object would be destroyed.
  engine::Retained<T> held(object);
  object->release();
  return held;
}

// A zone at http://zone.test with session S; the notifications the models post are collected with their texts.
struct ShopModelsTest : ::testing::Test {
  void SetUp() override {
    http = FakeHttp::install();
    HttpHost::Host()->setBaseAddress("http://zone.test");
    HttpHost::Host()->setSessionId("S");
    for (const char* name : {notification::kVipTaskUpdated, notification::kVipTaskUpdateFailed,
                             DailyQuestModel::kUpdated, DailyQuestModel::kUpdateFailed}) {
      // The name is captured by value, so each handler keeps its own rather than the loop's last
      // one. An entry is the name alone, or the name, a space and the text when the payload is a
      // boxed string, as in "VipTaskUpdateFailed busy".
      engine::Notifier::shared().observe(observer.get(), name, [this, name](engine::RefCounted* payload) {
        auto* text = dynamic_cast<engine::BoxedString*>(payload);
        posted.push_back(std::string(name) + (text ? " " + text->value() : ""));
      });
    }
  }
  // The address is scripted without a query, although the models send ?gsessionId=S behind it.
  void reply(const char* servlet, std::string body, int status = 200) {
    FakeHttp::Reply r;
    r.status = status;
    r.body = std::move(body);
    http->script(HttpMethod::Post, std::string("http://zone.test/") + servlet, r);
  }
  testing_support::FrameStepper f;
  FakeHttp* http = nullptr;
  engine::Retained<Observer> observer = adopt(new Observer());
  std::vector<std::string> posted;
};

}  // namespace

TEST_F(ShopModelsTest, VipQueryFillsTheTaskMap) {
  reply("VipServlet", R"({"errorCode": {"code": 0}, "role": {"roleId": 7, "coin": 12},
    "vipTask": [{"taskId": 2, "status": 1, "value": 5}, {"taskId": 1200, "status": 0}, {"taskId": 7, "status": 1}]})");
  auto model = VipTaskModel::make();
  model->query();
  ASSERT_EQ(http->requests().size(), 1u);
  const auto& sent = http->requests()[0];
  // Percent-decoded, this is data={"type":1}.
  EXPECT_EQ(std::string(sent.body.begin(), sent.body.end()), "data=%7B%22type%22%3A1%7D")
      << "the JSON travels as a form value";
  EXPECT_EQ(sent.url, "http://zone.test/VipServlet?gsessionId=S");
  f.stepFrames(2);
  EXPECT_EQ(posted, std::vector<std::string>{"VipTaskUpdated"});
  // Status 1 means the reward is taken and status 0 that it can be claimed; a taken task also
  // counts as done.
  EXPECT_TRUE(model->hasDone(2));
  EXPECT_TRUE(model->hasTakenReward(2));
  EXPECT_FALSE(model->hasTakenReward(1200));
  // Task 1200 is claimable but above the achievement range; 2 and 7 are taken.
  EXPECT_FALSE(model->hasCanReward());
  EXPECT_EQ(User::Self()->coin, 12);
}

TEST_F(ShopModelsTest, VipClaimableAchievementAndFailure) {
  // Task 999 is claimable and still inside the achievement range, in contrast to 1200 in the test
  // above.
  reply("VipServlet", R"({"errorCode": {"code": 0}, "vipTask": [{"taskId": 999, "status": 0}]})");
  auto model = VipTaskModel::make();
  model->query();
  f.stepFrames(2);
  EXPECT_TRUE(model->hasCanReward());
  reply("VipServlet", R"({"errorCode": {"code": 3, "desc": "busy"}})");
  model->query();
  f.stepFrames(2);
  EXPECT_EQ(posted.back(), "VipTaskUpdateFailed busy");
  // A refused query leaves the tasks of the last good reply in place, so 999 is still claimable.
  EXPECT_TRUE(model->hasCanReward());
  reply("VipServlet", "not json", 500);
  model->query();
  f.stepFrames(2);
  // Three queries give three notifications, one each, even when the reply is an HTTP 500 that is
  // not JSON.
  EXPECT_EQ(posted.size(), 3u);
  // rfind with position 0 is a starts-with test; the text after the name is left open for this
  // failure.
  EXPECT_EQ(posted.back().rfind("VipTaskUpdateFailed", 0), 0u);
}

TEST_F(ShopModelsTest, DailyQuestsStoreScoreAndStates) {
  // The rows go in as 4, then 3, so the ascending order checked below cannot come from the order
  // of adding.
  for (int id : {4, 3}) {
    DailyQuestPrototype row;
    row.id = id;
    row.maxdone = 5;
    DBTableBase<DailyQuestPrototype, int>::addData(id, row);
  }
  // The entry whose taskId is a string and the one for task 9, which has no row, must both be left
  // out, so four entries give two quests.
  reply("TaskServlet", R"({"errorCode": {"code": 0}, "taskScore": 40,
    "task": [{"taskId": 3, "status": 1, "count": 2}, {"taskId": 4, "status": 0, "count": 1}, {"taskId": "x"},
             {"taskId": 9, "status": 1, "count": 1}]})");
  auto model = DailyQuestModel::make();
  model->updateDailyQuests();
  EXPECT_EQ(http->requests().at(0).url, "http://zone.test/TaskServlet?gsessionId=S");
  f.stepFrames(2);
  EXPECT_EQ(posted, std::vector<std::string>{"DailyQuestsUpdated"});
  EXPECT_EQ(model->getTaskScore(), 40);
  ASSERT_EQ(model->quests().size(), 2u) << "one quest per row; 9 has none";
  EXPECT_EQ(model->quests().at(0).id, 3) << "in ascending id";
  EXPECT_TRUE(model->quests().at(0).received);
  EXPECT_EQ(model->quests().at(1).count, 1);
  EXPECT_FALSE(model->quests().at(1).received);
  // The table is shared by the whole process and the fixture does not empty it.
  DBTableBase<DailyQuestPrototype, int>::clear();
}

TEST_F(ShopModelsTest, AReplyAfterTheModelHasGoneIsDropped) {
  reply("TaskServlet", R"({"errorCode": {"code": 0}, "taskScore": 40})");
  // The model lives only until the end of this statement, so it is gone when the frames below
  // deliver the reply. Neither an update nor a failure may be posted then.
  DailyQuestModel::make()->updateDailyQuests();
  f.stepFrames(2);
  EXPECT_TRUE(posted.empty());
}
