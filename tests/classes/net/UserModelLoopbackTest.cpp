/*
 * Runs UserModel against a loopback server and checks the body it posts, the notification it
 * raises and what it merges into the shared User. The fixture points HttpHost at the server; its
 * servlets note each call in `asked` and reply with whatever `answer` holds, while observers write
 * each notification into `posted`. A test fills `answer`, calls the model, then steps frames until
 * the notification comes. The refill count at the end is worked out locally, without a request.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DBTableBase.h"
#include "data/User.h"
#include "data/VipPrototype.h"
#include "engine/services/Notifier.h"
#include "net/HttpHost.h"
#include "runtime/UserModel.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServletRoute.h"

using devserver::Reply;
using testing_support::ServletCall;

namespace {

// Given to HttpHost and to the servlet routes alike, so client and server agree on the session.
const char kSession[] = "0f1e2d3c";

// Has no behaviour of its own; it is the object under which the observers are registered.
class Screen : public engine::RefCounted {};

// A zone whose servlets record what they were asked and answer with a scripted reply.
struct UserModelTest : ::testing::Test {
  testing_support::FrameStepper frames;
  testing_support::LoopbackServer server;
  std::shared_ptr<UserModel> model = UserModel::make();
  engine::Retained<Screen> screen{new Screen};
  std::vector<std::string> posted;
  std::vector<ServletCall> asked;
  Json::Value answer;

  void SetUp() override {
    // Gives up the reference that came with `new`, leaving the Retained member as the owner.
    screen->release();
    HttpHost::Host()->setBaseAddress(server.baseUrl() + "/zone/1");
    HttpHost::Host()->setSessionId(kSession);
    for (const char* servlet : {"RoleBaseServlet", "PVEServlet"})
      testing_support::addServlet(server.server(), "/zone/1", servlet, kSession, [this](const ServletCall& call) {
        asked.push_back(call);
        // `answer` is read when the request arrives, so a test can still change it after SetUp.
        return Reply::json(answer);
      });
    for (const char* name :
         {"PveEnergyRefilled", "PveEnergyRefillFailed", "PvpEnergyRefilled", "PvpEnergyRefillFailed", "StarReward",
          "StarRewardFailed", "GotMonthlyCardBonus", "GetMonthlyCardBonusFailed", "DrawnTwistedFateCards",
          "DrawTwistedFateCardFailed", "GotDrawCardsCandidates", "GetDrawCardsCandidatesFailed"})
      engine::Notifier::shared().observe(screen.get(), name, [this, name](engine::RefCounted* payload) {
        // The cast gives null for a missing payload or one of another kind, and then the bare name
        // is recorded. A boxed string is added after a space, as in "PvpEnergyRefillFailed 精力已满".
        auto* text = dynamic_cast<engine::BoxedString*>(payload);
        posted.push_back(std::string(name) + (text ? " " + text->value() : ""));
      });
    answer["errorCode"]["code"] = 0;
    answer["errorCode"]["desc"] = "";
  }
  // A failed ASSERT here leaves this helper only; the calling test runs on to its own checks.
  void waitForPosts(std::size_t n) {
    ASSERT_TRUE(frames.stepUntilReal([&] { return posted.size() >= n; }, 30, 0.001f));
  }
};

}  // namespace

TEST_F(UserModelTest, EachActionPostsItsBodyAndAnnouncesItsAnswer) {
  struct Case {
    std::function<void()> send;
    const char* path;
    std::string data, done;
  };
  // The expected bodies are compared as text, so key order matters: JsonCpp writes members sorted
  // by name, which puts regionId before type.
  std::vector<Case> cases = {
      {[&] { model->refillPveEnergy(); }, "/zone/1/RoleBaseServlet", R"({"type":3})", "PveEnergyRefilled"},
      {[&] { model->refillPvpEnergy(); }, "/zone/1/RoleBaseServlet", R"({"type":4})", "PvpEnergyRefilled"},
      {[&] { model->getStarReward(2); }, "/zone/1/PVEServlet", R"({"regionId":2,"type":6})", "StarReward"},
      {[&] { model->getMonthlyCardBonus(); }, "/zone/1/RoleBaseServlet", R"({"type":12})", "GotMonthlyCardBonus"},
      {[&] { model->drawTwistedFateCards(); }, "/zone/1/RoleBaseServlet", R"({"type":11})", "DrawnTwistedFateCards"},
      {[&] { model->getTwistedFateCandidates(); }, "/zone/1/RoleBaseServlet", R"({"type":13})",
       "GotDrawCardsCandidates"},
  };
  Json::StreamWriterBuilder compact;
  // An empty indentation makes the writer leave out line breaks and spaces, matching the literals
  // above.
  compact["indentation"] = "";
  for (const Case& c : cases) {
    posted.clear();
    asked.clear();
    c.send();
    waitForPosts(1);
    // Comparing the whole list also catches a failure notification posted next to the expected
    // one.
    EXPECT_EQ(posted, (std::vector<std::string>{c.done}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(Json::writeString(compact, asked[0].data), c.data);
  }
}

TEST_F(UserModelTest, ASuccessIsMergedIntoThePlayerAndKept) {
  answer["role"]["energy"] = 50;
  answer["role"]["energyIncCount"] = 1;
  model->refillPveEnergy();
  waitForPosts(1);
  EXPECT_EQ(User::Self()->energy, 50);
  EXPECT_EQ(model->lastReply()["role"]["energy"], 50);
}

TEST_F(UserModelTest, AFailurePostsTheServerText) {
  answer["errorCode"]["code"] = 18;
  answer["errorCode"]["desc"] = "精力已满";
  // The failed reply carries a role on purpose: if it were merged, energy would drop from 9 to 1.
  answer["role"]["energy"] = 1;
  User::Self()->energy = 9;
  model->refillPvpEnergy();
  waitForPosts(1);
  EXPECT_EQ(posted, (std::vector<std::string>{"PvpEnergyRefillFailed 精力已满"}));
  EXPECT_EQ(User::Self()->energy, 9) << "a failure merges nothing";
  EXPECT_TRUE(model->lastReply().isNull());
}

TEST_F(UserModelTest, RefillsLeftComeFromTheVipRow) {
  User::Self()->vipLevel = 2;
  User::Self()->energyIncCount = 1;
  User::Self()->pkPointIncCount = 2;
  // Without a row for level 2 the result is 0, not the negative number that subtracting the used
  // refills from nothing would give.
  EXPECT_EQ(model->pveRefillLeft(), 0) << "no VIP row";
  VipPrototype vip;
  vip.viplevel = 2;
  vip.energybuying = 5;
  vip.pkpointbuying = 3;
  DBTableBase<VipPrototype, int>::addData(2, vip);
  // Refills left are the row's allowance less those used: 5 - 1 = 4 for energy, and 3 - 2 = 1 for
  // the next line.
  EXPECT_EQ(model->pveRefillLeft(), 4);
  EXPECT_EQ(model->pvpRefillLeft(), 1);
}
