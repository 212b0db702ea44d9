// In the game nothing waits on the channel: a fault while the notice poll opens it again shows nothing, keeps
// the player as it was, and the next poll's connection brings the role pushes back.
#include <gtest/gtest.h>

#include <json/value.h>

#include <chrono>
#include <string>
#include <thread>

#include "account/ServiceLinks.h"
#include "data/User.h"
#include "devserver/Fault.h"
#include "devserver/LogQuery.h"
#include "devserver/Match.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "tests/classes/account/LoginWorld.h"

using devserver::Fault;
using devserver::LogQuery;
using devserver::Match;

namespace {

struct GameFaultCase {
  const char* name;
  Fault (*fault)();
};

Fault serverError() { return Fault::http500(); }

std::string nameOf(const testing::TestParamInfo<GameFaultCase>& info) { return info.param.name; }
void PrintTo(const GameFaultCase& c, std::ostream* out) { *out << c.name; }

class GameChannelFaults : public LoginWorld, public testing::WithParamInterface<GameFaultCase> {
 protected:
  // As the application starts: the game's services reach the session, the servlets and the channel.
  void SetUp() override {
    LoginWorld::SetUp();
    ServiceLinks::install();
  }
  devserver::AccountId account() {
    // Bound by the channel's login, so the first request after it carries it.
    auto entered = server->log().last(LogQuery::forSocket("CSQ_EnterGame"));
    return entered ? entered->account : 0;
  }
  // One notice poll: the manual clock moves on until the poll has gone out, so the next one is a whole period
  // away whatever the timer's phase, then real time lets the channel answer.
  void nextPoll() {
    settle();  // a fetch already on its way (the hub's, as it enters) is counted first
    const std::size_t polls = pathCount("/zone/1/NoticeServlet");
    for (int step = 0; step < 2 * (GameManager::kNoticePollSeconds + 2) && pathCount("/zone/1/NoticeServlet") == polls;
         ++step) {
      frames.stepFor(0.5f, 0.5f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the request on its way over loopback
    }
    ASSERT_TRUE(waitFor([&] { return pathCount("/zone/1/NoticeServlet") == polls + 1; }));
  }
  void pushGold(int gold) {
    Json::Value role;
    role["role"]["gold"] = gold;
    role["reason"] = 1;
    server->server().push(account(), "CSN_Role", role);
  }
};

}  // namespace

TEST_P(GameChannelFaults, AFaultWhileThePollReconnectsShowsNothingAndTheNextPollBringsPushesBack) {
  enterAs("returning", kSceneMainMenu);
  WebSocketDelegate* channel = WebSocketDelegate::share();
  // The hub enters the world chat as it shows: that request, and any reconnection it makes, is over first.
  ASSERT_TRUE(waitFor([&] {
    return socketCount("CSQ_WorldChatIn") >= 1 && channel->pendingCount() == 0 &&
           channel->state() == WebSocketDelegate::kStateOpen;
  }));
  const int gold = User::Self()->gold;
  server->server().closeSocket(account());
  ASSERT_TRUE(waitFor([&] { return channel->state() == WebSocketDelegate::kStateClosed; }));

  // Counted from here: the hub's own requests (the world chat's) may have opened the channel again already.
  const std::size_t inits = socketCount("CSQ_Init");
  server->server().fault(Match::socket("CSQ_Init").once(), GetParam().fault());
  nextPoll();
  ASSERT_TRUE(waitFor([&] { return socketCount("CSQ_Init") == inits + 1; }));
  // Past the reply time-out (whole seconds compared), so a fault that only ends in it has ended.
  frames.stepFor(13, 0.25f);
  settle();
  EXPECT_EQ(channel->state(), WebSocketDelegate::kStateClosed);
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(GameManager::sharedGameManager()->isIndicatorActived());
  EXPECT_EQ(User::Self()->gold, gold);
  EXPECT_EQ(sceneId(), kSceneMainMenu);

  nextPoll();
  ASSERT_TRUE(waitFor([&] { return channel->state() == WebSocketDelegate::kStateOpen; }));
  pushGold(gold + 250);
  ASSERT_TRUE(waitFor([&] { return User::Self()->gold == gold + 250; }));
  EXPECT_TRUE(messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GameChannelFaults,
    testing::Values(GameFaultCase{"NeverAnswered", &Fault::neverAnswer}, GameFaultCase{"Closed", &Fault::close},
                    GameFaultCase{"NotJson", &Fault::nonJson}, GameFaultCase{"Empty", &Fault::emptyBody},
                    GameFaultCase{"BadBinary", &Fault::badBinary}, GameFaultCase{"ServerError", &serverError}),
    nameOf);
