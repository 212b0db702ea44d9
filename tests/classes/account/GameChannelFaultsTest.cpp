// In the game nothing waits on the channel: a fault while the notice poll opens it again shows nothing, keeps
// the player as it was, and the next poll's connection brings the role pushes back.
#include <gtest/gtest.h>

#include <json/value.h>

#include <string>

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
  // One notice poll: the manual clock moves to it, then real time lets the channel answer.
  void nextPoll() {
    const std::size_t polls = pathCount("/zone/1/NoticeServlet");
    frames.stepFor(GameManager::kNoticePollSeconds, 0.5f);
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
  ASSERT_EQ(channel->state(), WebSocketDelegate::kStateOpen);
  const int gold = User::Self()->gold;
  server->server().closeSocket(account());
  ASSERT_TRUE(waitFor([&] { return channel->state() == WebSocketDelegate::kStateClosed; }));

  server->server().fault(Match::socket("CSQ_Init").once(), GetParam().fault());
  nextPoll();
  ASSERT_TRUE(waitFor([&] { return socketCount("CSQ_Init") == 2; }));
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
