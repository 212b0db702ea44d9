/*
 * Checks that the installed links join the game manager, the zone holder and the web socket
 * channel, with fake HTTP and socket transports underneath. SetUp installs the links and sets the
 * zone address and session before it takes the manager; open() then logs the channel in with that
 * same address and session. From there the tests watch what the manager does to the channel, the
 * request list and the shared user.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/ServiceLinks.h"
#include "data/User.h"
#include "engine/base/Clock.h"
#include "engine/net/HttpService.h"
#include "engine/services/Notifier.h"
#include "net/HttpHost.h"
#include "net/WebSocketDelegate.h"
#include "platform/JavaBridge.h"
#include "runtime/GameEventListener.h"
#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"
#include "tests/classes/net/ChannelFixture.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/FakeWs.h"

using testing_support::FakeHttp;
using testing_support::FakeWs;
using testing_support::FakeWsConnection;

namespace {

class Watcher : public engine::RefCounted {};

// The game manager wired to the zone holder and the channel, over fake transports.
struct ServiceLinksTest : ChannelTest {
  FakeWs& fake = FakeWs::install();
  FakeHttp* http = FakeHttp::install();
  GameManager* manager = nullptr;

  void SetUp() override {
    ServiceLinks::install();
    HttpHost::Host()->setBaseAddress("http://127.0.0.1:9000/zone/1");
    HttpHost::Host()->setSessionId("s-1");
    manager = GameManager::sharedGameManager();
    frames.step();
  }
  // Opens the channel and answers its login.
  FakeWsConnection* open() {
    ws->init(HttpHost::Host()->baseAddress());
    ws->login(HttpHost::Host()->sessionId());
    frames.step();
    FakeWsConnection* socket = fake.last();
    // The answer must carry the id of the login request. The counter has already moved past it, so
    // the id is packet_id minus one.
    socket->deliverText(R"({"type":"CSA_Init","id":)" + std::to_string(JsonRequest::packet_id - 1) + "}");
    frames.step();
    EXPECT_EQ(ws->state(), WebSocketDelegate::kStateOpen);
    return socket;
  }
};

}  // namespace

TEST_F(ServiceLinksTest, TheLinksReachTheZoneHolderAndTheChannel) {
  RuntimeLinks& links = RuntimeLinks::shared();
  EXPECT_EQ(links.sessionId(), "s-1");
  EXPECT_EQ(links.servletUrl("NoticeServlet"), "http://127.0.0.1:9000/zone/1/NoticeServlet?gsessionId=s-1");
  EXPECT_TRUE(links.networkAvailable());
  // The first value is server time and the second the local clock at that moment, so a reading
  // taken at once gives 1000000 back.
  HttpHost::Host()->setClockPair(1000000, engine::Clock::wallMs());
  EXPECT_EQ(links.serverTimeMs(), 1000000);
  EXPECT_EQ(links.clusterId(), -1) << "no platform game data yet";
  EXPECT_EQ(links.channelFlag(), "") << "no Java channel class";
  EXPECT_NE(links.channelKeys, nullptr);
  // The link hands over a listener that the caller has to delete.
  std::unique_ptr<GameEventListener> analyst(links.makeAnalyticsListener());
  EXPECT_NE(analyst, nullptr);
}

TEST_F(ServiceLinksTest, TheNoticePollReopensAClosedChannel) {
  FakeWsConnection* socket = open();
  socket->serverClose();
  frames.step();
  ASSERT_EQ(ws->state(), WebSocketDelegate::kStateClosed);
  // Counted before the poll, so one more afterwards proves a new socket was made, not the closed
  // one reused.
  const std::size_t sockets = fake.count();
  User::Self()->roleId = 10001;
  manager->setEnteredGame(true);
  manager->enableFetchNotices(true);
  manager->fetchNotices(60);
  EXPECT_EQ(ws->state(), WebSocketDelegate::kStateConnecting);
  EXPECT_EQ(fake.count(), sockets + 1);
  ASSERT_EQ(http->requests().size(), 1u);
  const auto& body = http->requests()[0].body;
  // The body is an empty JSON object, percent-encoded: %7B is { and %7D is }.
  EXPECT_EQ(std::string(body.begin(), body.end()), "data=%7B%7D");
}

TEST_F(ServiceLinksTest, TheRolePushIsMergedOnlyOnceTheGameIsEntered) {
  engine::Retained<Watcher> screen(new Watcher);
  screen->release();
  int updates = 0;
  engine::Notifier::shared().observe(screen.get(), "RoleUpdated", [&](engine::RefCounted*) { ++updates; });
  FakeWsConnection* socket = open();
  User::Self()->gold = 5;
  socket->deliverText(R"({"type":"CSN_Role","data":{"role":{"gold":77},"reason":1}})");
  frames.step();
  EXPECT_EQ(User::Self()->gold, 5) << "not in the game yet";
  EXPECT_EQ(updates, 0);
  manager->setEnteredGame(true);
  // The same push again: only the entered flag differs, so it alone decides whether gold goes from
  // 5 to 77.
  socket->deliverText(R"({"type":"CSN_Role","data":{"role":{"gold":77},"reason":1}})");
  frames.step();
  EXPECT_EQ(User::Self()->gold, 77);
  EXPECT_EQ(updates, 1);
}
