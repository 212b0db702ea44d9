// The world boss model against the local server's demo world over loopback: the veteran follows position 1
// while the demo role fights from a second connection, then fights and encourages itself.
#include <gtest/gtest.h>

#include <json/json.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/CurlTransport.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/services/Notifier.h"
#include "modes/DungeonModel.h"
#include "net/HttpHost.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameNames.h"
#include "tests/classes/net/ChannelFixture.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/devserver/zone/ZoneClient.h"
#include "tests/support/LoopbackServer.h"

namespace {

// Wednesday 2026-01-07 20:10 UTC: inside the demo boss's daily window.
constexpr std::int64_t kWednesday2010 = 1767816600000LL;

// Each test gets its own server, login and channel, and an ear already listening to the boss
// notifications. Replies arrive only while frames are stepped, so tests wait on a notification
// before they read the model.
struct DungeonRoad : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    devserver::ServerOptions options = devserver_test::demoWorldOptions();
    // Copying the shared pointer into the callback keeps the clock alive for as long as the server
    // holds its options.
    auto now = clock;
    options.nowMs = [now] { return now->load(); };
    engine::HttpService::shared().setTransport(std::make_unique<engine::CurlTransport>());
    server = std::make_unique<testing_support::LoopbackServer>(options);
    HttpHost::Host()->setBaseAddress(server->url("/zone/1"));
    logIn();
    WebSocketDelegate* ws = WebSocketDelegate::share();
    ws->init(server->url("/zone/1"));
    ws->login(HttpHost::Host()->sessionId());
    // Observing starts after the login, so what logIn itself posts is not in the counts.
    for (const char* name : {notification::kBossFightInfoGot, notification::kBossFightGot, notification::kEncouraged,
                             notification::kRoleUpdated, notification::kBossFightFailed})
      engine::Notifier::shared().observe(ear.get(), name, [this, name](engine::RefCounted*) { heard.push_back(name); });
  }
  void TearDown() override {
    engine::Notifier::shared().removeAll(ear.get());
    WebSocketDelegate::share()->close();
    if (server) server->stop();
  }
  // Leaves the session id in HttpHost, which the channel login in SetUp then reads, so this has to
  // finish first. The player's own state is then merged by hand to give the tests known starting
  // values.
  void logIn() {
    Json::Value reply;
    engine::HttpCall* call = engine::HttpCall::create();
    call->setUrl(HttpHost::Host()->make("PlatLoginServlet", false));
    call->setMethod(engine::HttpMethod::Post);
    call->setBody("uid=veteran&token=veteran-token");
    bool done = false;
    // The callback writes to locals of this function by reference, which is why the function steps
    // frames until done is set.
    call->setCallback(nullptr, [&](engine::HttpService*, const engine::HttpResult& r) {
      Json::Reader().parse(r.bodyText(), reply);
      done = true;
    });
    engine::HttpService::shared().send(call);
    ASSERT_TRUE(f.stepUntilReal([&] { return done; }, 20, 0.001f));
    ASSERT_TRUE(reply["gsessionId"].isString()) << reply.toStyledString();
    HttpHost::Host()->setSessionId(reply["gsessionId"].asString());
    merge(R"({"role": {"roleId": 10002, "roleName": "Veteran", "level": 20, "coin": 200, "gold": 50000,
               "bossWarSceneId": 1}})");
  }
  int count(const char* name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }
  // n is the total heard since SetUp, so later waits in a test pass a higher number than earlier
  // ones.
  void waitFor(const char* name, int n) {
    ASSERT_TRUE(f.stepUntilReal([&] { return count(name) >= n; }, 20, 0.001f)) << name;
  }

  std::shared_ptr<std::atomic<std::int64_t>> clock = std::make_shared<std::atomic<std::int64_t>>(kWednesday2010);
  NetworkSwitch network;
  std::unique_ptr<testing_support::LoopbackServer> server;
  engine::Retained<engine::RefCounted> ear = engine::BoxedInt::create(0);
  std::vector<std::string> heard;
};

}  // namespace

TEST_F(DungeonRoad, AnotherPlayersFightReachesTheFollowerAndTheOwnFightReplaysItsScript) {
  engine::Retained<DungeonModel> model = DungeonModel::create(1);
  // Must match the index the demo role sends in its fight below, since the follower watches this
  // position.
  model->pos = 1;
  model->subscribeBossFightInfo();
  model->bossFightInfo();
  waitFor(notification::kBossFightInfoGot, 1);
  // Taken before anyone has fought, so it serves as the baseline for the drop and has to equal the
  // maximum.
  const int full = model->getBossHp(610001);
  ASSERT_GT(full, 0);
  EXPECT_EQ(model->getBossMaxHp(610001), full);

  // The demo role fights from its own connection.
  devserver_test::ZoneClient other(*server);
  ASSERT_EQ(devserver_test::ZoneClient::code(other.login("demo", "demo-token")), 0);
  // The second connection logs in first because its socket is opened with the session from that
  // login.
  devserver_test::ZoneSocket socket(*server);
  ASSERT_FALSE(socket.init(other.session).isMember("error"));
  Json::Value fight(Json::objectValue);
  fight["boss_scene_id"] = 1;
  fight["index"] = 1;
  fight["boss_id"] = 610001;
  ASSERT_FALSE(socket.request("CSQ_BossFight", 2, fight).isMember("error"));

  // The model has not asked again, so this second notification can only come from the server's
  // push about the other player's fight.
  waitFor(notification::kBossFightInfoGot, 2);
  const int lowered = model->getBossHp(610001);
  EXPECT_LT(lowered, full);
  ASSERT_EQ(model->battleScores.size(), 1u);
  EXPECT_EQ(model->battleScores[0].name, "Demo");
  EXPECT_TRUE(model->battleMessages.empty()) << "the message comes 5 s later";
  // Steps just past the 5 s delay, in slices of 0.1, so the message timer runs as it would over
  // ordinary frames.
  f.stepFor(5.1f, 0.1f);
  ASSERT_EQ(model->battleMessages.size(), 1u);
  EXPECT_NE(model->battleMessages.front().find("Demo"), std::string::npos);

  // Read before the fight is sent, as the reply merges the drop into the same player object.
  const int goldBefore = User::Self()->gold;
  model->bossFight(610001);
  waitFor(notification::kBossFightGot, 1);
  // Keeps the level from the login merge, 20, even if the fight's reward were to raise it.
  EXPECT_EQ(model->levelBeforeFight, 20);
  EXPECT_EQ(model->fightResult["fightMsg"]["reason"].asInt(), 100);
  EXPECT_FLOAT_EQ(model->fightCD, 30);
  EXPECT_GT(User::Self()->gold, goldBefore) << "the drop's state was merged";
  // Sent at once, with fightCD still at 30, so this fight has to end in the failure notification
  // and not in a second result.
  model->bossFight(610001);
  waitFor(notification::kBossFightFailed, 1);
}

TEST_F(DungeonRoad, AnEncouragementSpendsGemsThatThePlayerSees) {
  engine::Retained<DungeonModel> model = DungeonModel::create(1);
  model->encourageWithGem();
  waitFor(notification::kEncouraged, 1);
  EXPECT_EQ(model->powerCount, 1);
  // The login merge gave 200, so one encouragement costs 10.
  EXPECT_EQ(User::Self()->coin, 190);
  // A lower bound is enough: the player object has to announce the change, and other merges may
  // announce more.
  EXPECT_GE(count(notification::kRoleUpdated), 1);
}
