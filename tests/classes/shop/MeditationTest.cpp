// The meditation dialog on the hub: the windows, the button behind the "meditate" lock, the hub's claim and the
// arrival animation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/DateTime.h"
#include "data/WorldParPrototype.h"
#include "engine/base/Clock.h"
#include "net/HttpHost.h"
#include "runtime/RuntimeLinks.h"
#include "shop/RestoreEnergyLayer.h"
#include "tests/classes/app/HubFixture.h"
#include "tests/classes/shop/ShopNodes.h"

namespace {

// Seconds, not milliseconds, for a time of day on one fixed date, so the cases differ by the time
// alone.
std::int64_t at(int hour, int minute, int second) { return DateTime(2, 6, 2014, hour, minute, second).GetTimestamp(); }

// Runs the hub with three meditation windows and a server clock the tests set by hand. The dialog
// asks for the time through the runtime link, which SetUp() ties to HttpHost, so serverAt()
// decides which window is open.
struct Meditation : HubFixture {
  void SetUp() override {
    HubFixture::SetUp();
    RuntimeLinks::shared().serverTimeMs = [] { return static_cast<long long>(HttpHost::Host()->getServerTime()); };
    WorldParPrototype& w = WorldParPrototype::shared();
    // The windows are dated 1999 while at() gives times in 2014; only the time of day is compared,
    // so they recur daily.
    w.energyOpenTime1 = DateTime(1, 1, 1999, 12, 0, 0);
    w.energyCloseTime1 = DateTime(1, 1, 1999, 13, 0, 0);
    w.energyOpenTime2 = DateTime(1, 1, 1999, 18, 5, 0);
    w.energyCloseTime2 = DateTime(1, 1, 1999, 19, 0, 0);
    w.energyOpenTime3 = DateTime(1, 1, 1999, 21, 0, 0);
    w.energyCloseTime3 = DateTime(1, 1, 1999, 23, 59, 59);
    w.energyRegen1 = 30;
    serverAt(at(12, 0, 0));
  }
  void TearDown() override {
    WorldParPrototype::shared() = WorldParPrototype();
    // These are shared by the whole process; left in place, the link and the clock pair would
    // carry this fixture's time into other tests.
    RuntimeLinks::shared().serverTimeMs = nullptr;
    HttpHost::Host()->setClockPair(0, 0);
    User::Self()->clear();
  }
  static void serverAt(std::int64_t seconds) {
    // Pairs the wanted server time, in milliseconds, with the device time of this moment, so the
    // server clock reads exactly that second now and runs on with the stepped clock.
    HttpHost::Host()->setClockPair(seconds * 1000, engine::Clock::wallMs());
  }
  // A player of the level whose windows are all unused today.
  static void playerWithWindows(int level) {
    player(level);
    // The zeros stand at indexes 1, 2 and 4, one below the claim ids 2, 3 and 5 of the three
    // windows. A successful first claim therefore comes back as [1,1,0,1,0].
    merge(R"({"role":{"dailyReward":[1,0,0,1,0]}})");
  }
  // Opens the dialog as a player does, from the hub's activity button, and gives null if none is
  // on top after two frames.
  RestoreEnergyLayer* openDialog() {
    hub()->onActivityButtonClicked(14);
    f.stepFrames(2);
    std::vector<RestoreEnergyLayer*> dialogs = onTop<RestoreEnergyLayer>();
    return dialogs.empty() ? nullptr : dialogs.front();
  }
};

}  // namespace

TEST_F(Meditation, ShowsTheWindowsAndTheEnergy) {
  playerWithWindows(20);
  enterHub();
  RestoreEnergyLayer* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  // Labels drop the seconds, so the close at 23:59:59 reads "23:59".
  const std::pair<const char*, const char*> labels[] = {
      {"_energyLabel", "30"},   {"_openTime1", "12:00"}, {"_closeTime1", "13:00"}, {"_openTime2", "18:05"},
      {"_closeTime2", "19:00"}, {"_openTime3", "21:00"}, {"_closeTime3", "23:59"}};
  for (const auto& [member, expected] : labels) {
    EXPECT_EQ(shop_nodes::text(shop_nodes::named(dialog, member)), expected) << member;
  }
}

TEST_F(Meditation, TheButtonShowsFromTheFirstThroughTheLastSecondOfAWindow) {
  playerWithWindows(20);
  enterHub();
  RestoreEnergyLayer* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  // Both ends belong to the window: at 13:00:00 the button still shows, one second later it is
  // gone. The failure text gives the distance from noon, here -1, 0, 3600 and 3601 seconds.
  const struct {
    std::int64_t now;
    bool button;
  } cases[] = {{at(11, 59, 59), false}, {at(12, 0, 0), true}, {at(13, 0, 0), true}, {at(13, 0, 1), false}};
  for (const auto& c : cases) {
    serverAt(c.now);
    // Visibility is worked out in a frame, so one is stepped after each change of the clock.
    f.step();
    EXPECT_EQ(dialog->meditationNode()->isVisible(), c.button) << c.now - at(12, 0, 0);
    EXPECT_EQ(dialog->nextTimeTipNode()->isVisible(), !c.button) << c.now - at(12, 0, 0);
  }
}

TEST_F(Meditation, ClosedLockNeverShowsTheButton) {
  playerWithWindows(4);  // "meditate" opens at level 5
  enterHub();
  RestoreEnergyLayer* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  // Each of these times lies inside a window, so only the lock can be what hides the button.
  for (std::int64_t now : {at(12, 0, 0), at(12, 30, 0), at(21, 0, 0)}) {
    serverAt(now);
    f.step();
    EXPECT_FALSE(dialog->meditationNode()->isVisible());
    EXPECT_TRUE(dialog->nextTimeTipNode()->isVisible());
  }
}

TEST_F(Meditation, AClaimPlaysTheAnimationAndThenShowsTheTip) {
  playerWithWindows(20);
  enterHub();
  RestoreEnergyLayer* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  f.step();
  ASSERT_TRUE(dialog->meditationNode()->isVisible());
  // The reply has to be queued before the click that sends the request.
  answer("RoleBaseServlet", R"({"errorCode":{"code":0,"desc":""},"role":{"energy":40,"dailyReward":[1,1,0,1,0]}})");
  dialog->meditationClicked(nullptr);
  // URL-encoded, the body reads {"type":1,"id":2}, the claim of the first window.
  EXPECT_EQ(bodiesTo("RoleBaseServlet").back(), "data=%7B%22type%22%3A1%2C%22id%22%3A2%7D");
  awaitReply();
  f.step();
  EXPECT_EQ(User::Self()->energy, 40);
  // While the animation plays neither the button nor the tip shows; the tip returns when it has
  // ended.
  EXPECT_TRUE(dialog->isRestoring());
  EXPECT_FALSE(dialog->meditationNode()->isVisible());
  EXPECT_FALSE(dialog->nextTimeTipNode()->isVisible());
  f.stepFor(1.5f);
  EXPECT_FALSE(dialog->isRestoring());
  EXPECT_TRUE(dialog->nextTimeTipNode()->isVisible());
  EXPECT_EQ(onTop<RestoreEnergyLayer>().size(), 1u) << "the dialog stays open";
}

// The bodies carry the ids 2, 3 and 5; 4 is not the id of a window. As each claim is refused,
// nothing is marked used and the same dialog can try the next window.
TEST_F(Meditation, EachWindowSendsItsClaimIdAndAnErrorChangesNothing) {
  const struct {
    std::int64_t now;
    const char* body;
  } cases[] = {{at(12, 0, 0), "data=%7B%22type%22%3A1%2C%22id%22%3A2%7D"},
               {at(18, 30, 0), "data=%7B%22type%22%3A1%2C%22id%22%3A3%7D"},
               {at(21, 0, 0), "data=%7B%22type%22%3A1%2C%22id%22%3A5%7D"}};
  playerWithWindows(20);
  enterHub();
  RestoreEnergyLayer* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  answer("RoleBaseServlet", R"({"errorCode":{"code":3,"desc":"already meditated"}})");
  for (const auto& c : cases) {
    serverAt(c.now);
    dialog->meditationClicked(nullptr);
    EXPECT_EQ(bodiesTo("RoleBaseServlet").back(), c.body);
    awaitReply();
    EXPECT_FALSE(dialog->isRestoring());
  }
  serverAt(at(14, 0, 0));
  // Earlier claims are in the log already, so the count is compared before and after. 14:00 lies
  // between the first window and the second.
  std::size_t sent = bodiesTo("RoleBaseServlet").size();
  dialog->meditationClicked(nullptr);
  f.stepFrames(2);
  EXPECT_EQ(bodiesTo("RoleBaseServlet").size(), sent) << "outside every window nothing is sent";
}
