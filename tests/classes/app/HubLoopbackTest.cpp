// The hub and its tutorial against the local server over loopback: real transfers, the demo world's rules.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/MapPrototype.h"
#include "devserver/World.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpService.h"
#include "runtime/ErrorDialog.h"
#include "shop/ArenaOrDailyReward.h"
#include "tests/classes/app/HubFixture.h"
#include "tests/classes/modes/ZoneLogin.h"
#include "tests/support/LoopbackServer.h"

namespace {

class HubOnTheLocalServer : public HubFixture {
 protected:
  HubOnTheLocalServer() : HubFixture("runtime/tutorial") {}

  void SetUp() override {
    HubFixture::SetUp();
    engine::HttpService::shared().setTransport(std::make_unique<engine::CurlTransport>());
    server =
        std::make_unique<testing_support::LoopbackServer>(testing_support::LoopbackServer::fixtureOptions("world"));
    HttpHost::Host()->setBaseAddress(server->url("/zone/1"));
    HttpHost::Host()->setSessionId("");
    logIn();
  }
  void TearDown() override {
    engine::HttpService::shared().setTimeouts(10, 10);
    server->stop();
  }

  // The zone log-in of the demo account, as the login road makes it.
  void logIn() {
    Json::Value reply = zoneLogin(f, "uid=demo&token=demo-token");
    ASSERT_TRUE(reply["gsessionId"].isString());
    role = reply["userId"].asInt64();
    // The player as the enter-game reply would have made it.
    merge(R"({"role":{"roleId":10001,"roleName":"Demo","level":5,"energy":80,"mapId":101,"gold":15800},)"
          R"("pve":[{"modifyType":1,"pveId":100,"status":1},{"modifyType":1,"pveId":101,"status":1}]})");
  }
  std::vector<std::string> serverTutorials() {
    std::int64_t id = role;
    return server->server().run([id](devserver::World& w) {
      devserver::PlayerState* p = w.player(id);
      return p ? p->tutorials : std::vector<std::string>();
    });
  }

  // The daily reward's requests the server has seen.
  std::size_t rewardRequests() const {
    return server->log().count(devserver::LogQuery::forPath("/zone/1/RoleBaseServlet").withBodyType(1));
  }
  // Frames over a little real time, for an answer that would come twice.
  void settle() {
    for (int i = 0; i < 150; ++i) {
      f.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // The message boxes on the screen, by their text.
  static std::vector<std::string> messages() {
    std::vector<std::string> texts;
    for (ErrorDialog* box : onTop<ErrorDialog>()) texts.push_back(box->message());
    return texts;
  }

  std::unique_ptr<testing_support::LoopbackServer> server;
  std::int64_t role = 0;
};

}  // namespace

TEST_F(HubOnTheLocalServer, TutorialReportIsRecordedByTheServer) {
  std::vector<std::string> before = serverTutorials();  // the demo player's seeded ones
  enterHub();
  ASSERT_TRUE(f.stepUntilReal([&] { return serverTutorials().size() > before.size(); }, 20, 0.001f));
  EXPECT_EQ(serverTutorials().back(), "101,group1");
}

TEST_F(HubOnTheLocalServer, DailyRewardAndExploreAreAnswered) {
  addRow<MapPrototype>(R"({"iD":101,"levelname":"m","levelDescribe":"d"})");
  MainMenuScene* menu = enterHub();
  int goldBefore = User::Self()->gold;
  menu->onActivityButtonClicked(6);
  ASSERT_TRUE(f.stepUntilReal([] { return !onTop<ArenaOrDailyReward>().empty(); }, 20, 0.001f));
  EXPECT_FALSE(User::Self()->canDailyReward());
  EXPECT_NE(User::Self()->gold, goldBefore);
  menu->requestEnterPVE();
  ASSERT_TRUE(f.stepUntilReal([] { return topTag() != kSceneMainMenu; }, 20, 0.001f));
  EXPECT_EQ(topTag(), kSceneExplore);
  EXPECT_EQ(gm->getCurrentMapId(), 101);
}

// A failed daily reward: the spinner goes, the text of the failure shows once (the road's own texts: "msg_3"
// when the transfer failed, "msg_2" for an error status, nothing for an unreadable body) and nothing changes.
TEST_F(HubOnTheLocalServer, AFailedServletRequestShowsItsTextOnceAndTheSpinnerGoes) {
  GameLayoutFixture::loadTexts({{"msg_2", "网络连接失败"}, {"msg_3", "网络超时"}});
  engine::HttpService::shared().setTimeouts(1, 1);  // the no-answer case ends on this time-out
  struct Case {
    devserver::Fault fault;
    std::vector<std::string> shown;
    // libcurl sends a request again when a reused connection closes before any byte of the answer, at most
    // five more times; the game still hears one failure.
    bool resent;
  };
  const Case cases[] = {
      {devserver::Fault::drop(), {"网络超时"}, true},
      {devserver::Fault::close(), {"网络超时"}, false},
      {devserver::Fault::neverAnswer(), {"网络超时"}, false},
      {devserver::Fault::trickle(4, 500), {"网络超时"}, false},
      {devserver::Fault::http500(), {"网络连接失败"}, false},
      {devserver::Fault::nonJson(), {}, false},
      {devserver::Fault::emptyBody(), {}, false},
  };
  MainMenuScene* menu = enterHub();
  const int gold = User::Self()->gold;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault.name());
    const std::size_t before = rewardRequests();
    devserver::FaultId id =
        server->server().fault(devserver::Match::servlet("RoleBaseServlet").withBodyType(1), c.fault);
    menu->onActivityButtonClicked(6);
    EXPECT_TRUE(gm->isIndicatorActived());
    ASSERT_TRUE(f.stepUntilReal([&] { return !gm->isIndicatorActived(); }, 20, 0.001f));
    settle();
    server->server().clearFault(id);
    EXPECT_EQ(messages(), c.shown);
    EXPECT_TRUE(engine::TouchRouter::shared().delivery());
    EXPECT_GT(rewardRequests(), before);
    EXPECT_LE(rewardRequests(), before + (c.resent ? 6 : 1));
    EXPECT_TRUE(onTop<ArenaOrDailyReward>().empty());
    EXPECT_EQ(User::Self()->gold, gold);
    for (ErrorDialog* box : onTop<ErrorDialog>()) box->confirmClicked(nullptr, 0);
    f.stepFrames(3);
  }
}

TEST_F(HubOnTheLocalServer, ASlowButCompleteServletReplyIsHandledOnce) {
  MainMenuScene* menu = enterHub();
  const int gold = User::Self()->gold;
  server->server().fault(devserver::Match::servlet("RoleBaseServlet").withBodyType(1).once(),
                         devserver::Fault::trickle(16, 5));
  menu->onActivityButtonClicked(6);
  ASSERT_TRUE(f.stepUntilReal([] { return !onTop<ArenaOrDailyReward>().empty(); }, 20, 0.001f));
  settle();
  EXPECT_FALSE(gm->isIndicatorActived());
  EXPECT_EQ(onTop<ArenaOrDailyReward>().size(), 1u);
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(User::Self()->canDailyReward());
  EXPECT_NE(User::Self()->gold, gold);
  EXPECT_EQ(rewardRequests(), 1u);
}
