// The hub and its tutorial against the local server over loopback: real transfers, the demo world's rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/MapPrototype.h"
#include "devserver/World.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpService.h"
#include "shop/ArenaOrDailyReward.h"
#include "tests/classes/runtime/HubFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

// Runs the hub fixture with a curl transport against a server that each test starts for itself.
// SetUp logs in before the test body, so the requests carry a session and role names the player to
// look up on the server.
class HubOnTheLocalServer : public HubFixture {
 protected:
  HubOnTheLocalServer() : HubFixture("runtime/tutorial") {}

  void SetUp() override {
    HubFixture::SetUp();
    // Set after the base SetUp, so this transport is the one in use when logIn sends its request.
    engine::HttpService::shared().setTransport(std::make_unique<engine::CurlTransport>());
    server =
        std::make_unique<testing_support::LoopbackServer>(testing_support::LoopbackServer::fixtureOptions("world"));
    HttpHost::Host()->setBaseAddress(server->url("/zone/1"));
    // Clears any session left in the shared host, so the log-in starts without one.
    HttpHost::Host()->setSessionId("");
    logIn();
  }
  void TearDown() override { server->stop(); }

  // The zone log-in of the demo account, as the login road makes it.
  void logIn() {
    Json::Value reply;
    engine::HttpCall* call = engine::HttpCall::create();
    call->setUrl(HttpHost::Host()->make("PlatLoginServlet", false));
    call->setMethod(engine::HttpMethod::Post);
    call->setBody("uid=demo&token=demo-token");
    // The callback writes to these locals by reference, so logIn steps frames until done is set
    // before it reads reply.
    bool done = false;
    call->setCallback(nullptr, [&](engine::HttpService*, const engine::HttpResult& r) {
      Json::Reader().parse(r.bodyText(), reply);
      done = true;
    });
    engine::HttpService::shared().send(call);
    ASSERT_TRUE(f.stepUntilReal([&] { return done; }, 20, 0.001f));
    ASSERT_TRUE(reply["gsessionId"].isString()) << reply.toStyledString();
    // From here on the host holds the session that the server issued.
    HttpHost::Host()->setSessionId(reply["gsessionId"].asString());
    role = reply["userId"].asInt64();
    // The player as the enter-game reply would have made it.
    merge(R"({"role":{"roleId":10001,"roleName":"Demo","level":5,"energy":80,"mapId":101,"gold":15800},)"
          R"("pve":[{"modifyType":1,"pveId":100,"status":1},{"modifyType":1,"pveId":101,"status":1}]})");
  }
  std::vector<std::string> serverTutorials() {
    // A local copy lets the lambda capture the id by value rather than the fixture.
    std::int64_t id = role;
    return server->server().run([id](devserver::World& w) {
      devserver::PlayerState* p = w.player(id);
      // An unknown player gives an empty list instead of a null access.
      return p ? p->tutorials : std::vector<std::string>();
    });
  }

  std::unique_ptr<testing_support::LoopbackServer> server;
  std::int64_t role = 0;
};

}  // namespace

TEST_F(HubOnTheLocalServer, TutorialReportIsRecordedByTheServer) {
  std::vector<std::string> before = serverTutorials();  // the demo player's seeded ones
  enterHub();
  // The report travels asynchronously, so the test polls the server's own state until the list has
  // grown beyond the seeded entries.
  ASSERT_TRUE(f.stepUntilReal([&] { return serverTutorials().size() > before.size(); }, 20, 0.001f));
  EXPECT_EQ(serverTutorials().back(), "101,group1");
}

TEST_F(HubOnTheLocalServer, DailyRewardAndExploreAreAnswered) {
  // Gives the client a row for map 101, the mapId merged at log-in, which the explore step at the
  // end expects.
  addRow<MapPrototype>(R"({"iD":101,"levelname":"m","levelDescribe":"d"})");
  MainMenuScene* menu = enterHub();
  int goldBefore = User::Self()->gold;
  menu->onActivityButtonClicked(6);
  ASSERT_TRUE(f.stepUntilReal([] { return !onTop<ArenaOrDailyReward>().empty(); }, 20, 0.001f));
  EXPECT_FALSE(User::Self()->canDailyReward());
  // Checks only that the gold changed, so the test doesn't depend on the size of the reward.
  EXPECT_NE(User::Self()->gold, goldBefore);
  menu->requestEnterPVE();
  // The scene changes some frames after the request, so the test waits for the main menu to leave
  // the top before checking what replaced it.
  ASSERT_TRUE(f.stepUntilReal([] { return topTag() != kSceneMainMenu; }, 20, 0.001f));
  EXPECT_EQ(topTag(), kSceneExplore);
  EXPECT_EQ(gm->getCurrentMapId(), 101);
}
