// The hub's activity bar against the local server's demo world on a hand-set server clock: every kind on the bar
// is tapped through the touch router and opens its screen or dialog, and the claims reach the server.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ActivityBarDelegate.h"
#include "app/MainMenuScene.h"
#include "base/DateTime.h"
#include "data/ActivityPrototype.h"
#include "data/DBTableBase.h"
#include "data/PayPrototype.h"
#include "data/WorldParPrototype.h"
#include "engine/base/Clock.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "runtime/CCTableViewBlock.h"
#include "runtime/DialogClosing.h"
#include "runtime/RuntimeLinks.h"
#include "shop/ActivityButton.h"
#include "shop/ArenaOrDailyReward.h"
#include "shop/FirstPayBonusDialog.h"
#include "shop/RestoreEnergyLayer.h"
#include "tests/classes/modes/ChannelRoad.h"
#include "tests/support/TouchInjector.h"

namespace {

// Wednesday 2026-01-07 21:30 UTC: inside the demo world's third meditation window.
constexpr std::int64_t kWednesday2130 = kWednesday2010 + 80 * 60 * 1000LL;

// Puts the clock, the shared tables and the player into a state in which sixteen kinds show on the
// bar, and offers helpers to find a button, tap it and wait for the server.
struct BarRoad : ChannelRoad {
  void SetUp() override {
    // The clock is set before the base set-up, which therefore already runs at Wednesday 21:30.
    clock->store(kWednesday2130);
    ChannelRoad::SetUp();
    RuntimeLinks::shared().serverTimeMs = [] { return static_cast<long long>(HttpHost::Host()->getServerTime()); };
    // The packaged bar and sprite sheet.
    engine::Files::shared().setSearchPaths({"Json", "CCBPublish/CCB", "CCBPublish/Textures", ""});
    // What earlier roads of the process loaded goes first.
    WorldParPrototype::shared() = WorldParPrototype();
    DBTableBase<PayPrototype, int>::clear();
    DBTableBase<ActivityPrototype, int>::clear();
    WorldParPrototype& w = WorldParPrototype::shared();
    w.newsweb = true;
    // The window's date lies in 1999, so it can match the 2026 clock only by time of day: 21:30
    // falls between 21:00:00 and 23:59:59.
    w.energyOpenTime3 = DateTime(1, 1, 1999, 21, 0, 0);
    w.energyCloseTime3 = DateTime(1, 1, 1999, 23, 59, 59);
    PayPrototype offer;
    offer.id = 7;
    offer.type = 201;
    DBTableBase<PayPrototype, int>::addData(offer.id, offer);
    // Both periods of each row run from 1 to 31 January 2026, so 7 January lies inside them.
    for (int id : {1, 2, 3}) {
      Json::Value row;
      row["iD"] = id;
      row["begintime1"] = row["begintime2"] = "2026-01-01-00:00:00";
      row["endtime1"] = row["endtime2"] = "2026-01-31-00:00:00";
      DBTableBase<ActivityPrototype, int>::addData(id, *ActivityPrototype::createByJson(row));
    }
    // The clock is in milliseconds and limitTime in seconds, hence the division; the limit ends
    // 3600 seconds, one hour, after the test's present.
    const std::int64_t now = kWednesday2130 / 1000;
    merge(R"({"role": {"vipLevel": 3, "arenaRank": 4, "arenaRewardRank": 150, "energy": 4,
               "dailyReward": [0, 0, 0, 0, 0], "limitTime": )" +
          std::to_string(now + 3600) + "}}");
  }
  void TearDown() override {
    // The tables, the links and the player are shared by the whole process, so what SetUp put
    // there is taken out again for the tests that follow.
    DBTableBase<PayPrototype, int>::clear();
    DBTableBase<ActivityPrototype, int>::clear();
    WorldParPrototype::shared() = WorldParPrototype();
    RuntimeLinks::shared().serverTimeMs = nullptr;
    ChannelRoad::TearDown();
    User::Self()->clear();
  }
  // Gives null when the top scene is not the hub, which lets the test check that a popped screen
  // really led back to it.
  MainMenuScene* hub() const {
    engine::Scene* scene = engine::Stage::shared().top();
    if (!scene || scene->tag() != kSceneMainMenu) return nullptr;
    for (engine::Node* child : scene->children())
      if (auto* menu = dynamic_cast<MainMenuScene*>(child)) return menu;
    return nullptr;
  }
  // The kinds come in bar order, so a position in this list is also the cell index that tapKind
  // uses. The hub must be on top, as its pointer is not checked here.
  std::vector<int> shownKinds() const {
    std::vector<int> kinds;
    for (Thing* thing : hub()->activityBar().shownThings()) kinds.push_back(thing->getType());
    return kinds;
  }
  // Scrolls the bar to the kind's cell and taps its button.
  void tapKind(int kind) {
    std::vector<int> kinds = shownKinds();
    auto at = std::find(kinds.begin(), kinds.end(), kind);
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on with its next
    // line.
    ASSERT_NE(at, kinds.end()) << kind;
    CCTableViewBlock* table = hub()->activityTable();
    const int index = static_cast<int>(at - kinds.begin());
    const float width = ActivityButton::make()->contentSize().width;
    // Scrolls left by whole button widths. Kind 14 stands third in the opening list, so its index
    // is 2 and the offset is minus two widths. A frame runs before the cell is asked for, so that
    // the table has taken in the new offset.
    table->setOffset(engine::Point(-width * static_cast<float>(index), 0));
    f.step();
    engine::ListCell* cell = table->cellAtIndex(index);
    ASSERT_NE(cell, nullptr) << kind;
    ActivityButton* button = ActivityBarDelegate::buttonOf(cell);
    ASSERT_NE(button, nullptr) << kind;
    EXPECT_EQ(button->tag(), kind);
    touches.tapNode(button);
    f.step();
  }
  // Counts everything logged for the servlet so far, so callers note the number before a tap and
  // wait for a higher one.
  std::size_t posts(const std::string& servlet) const {
    return server->log().count(devserver::LogQuery::forPath("/zone/1/" + servlet));
  }
  void awaitPost(const std::string& servlet, std::size_t n) {
    // A log entry shows only that the request reached the server. Waiting for the indicator to go
    // as well keeps the test from reading the player before the reply has been handled.
    ASSERT_TRUE(f.stepUntilReal([&] { return posts(servlet) >= n && !gm->isIndicatorActived(); }, 20, 0.001f))
        << servlet;
    f.stepFrames(3);
  }
  template <class T>
  static T* onTop() {
    // Walks the tree with its own stack. Children are pushed in order and popped from the back, so
    // later siblings are searched first, and the first match wins. With no scene on the stage the
    // single null entry is skipped and the result is null.
    std::vector<engine::Node*> open = {engine::Stage::shared().top()};
    while (!open.empty()) {
      engine::Node* n = open.back();
      open.pop_back();
      if (!n) continue;
      if (auto* t = dynamic_cast<T*>(n)) return t;
      for (engine::Node* child : n->children()) open.push_back(child);
    }
    return nullptr;
  }

  // The player reads the reward dialog and closes it.
  void dismissReward() {
    auto* dialog = onTop<ArenaOrDailyReward>();
    ASSERT_NE(dialog, nullptr);
    // Closes the dialog directly instead of by a tap, so that it no longer covers the bar when the
    // next kind is tapped.
    completeAndRemove(dialog);
    f.stepFrames(2);
  }

  testing_support::TouchInjector touches;
};

}  // namespace

TEST_F(BarRoad, EveryKindOnTheBarOpensItsScreenOrMakesItsClaim) {
  start(kSceneMainMenu);
  f.stepFrames(3);
  ASSERT_NE(hub(), nullptr);
  ASSERT_NE(hub()->activityTable(), nullptr);
  f.stepFor(1.1f);  // the bar's once-a-second rebuild
  // All sixteen kinds are tapped below: ten through the screens table, then 2, 6, 7, 14, 3 and 18.
  EXPECT_EQ(shownKinds(), (std::vector<int>{2, 6, 14, 3, 5, 7, 18, 4, 8, 9, 10, 11, 13, 15, 16, 17}));

  const struct {
    int kind;
    int scene;
  } screens[] = {{4, kSceneFirstPayX3},      {5, kSceneMonthlyCard},       {8, kSceneRedBag},
                 {9, kSceneRankCompetition}, {10, kSceneLevelCompetition}, {11, kSceneTaskActivity},
                 {13, kSceneTwistedFate},    {15, kSceneBushActivity},     {16, kSceneDungeonActivity},
                 {17, kSceneCombatRank}};
  for (const auto& s : screens) {
    tapKind(s.kind);
    EXPECT_EQ(topTag(), s.scene) << s.kind;
    // These kinds push a scene over the hub, so one pop must bring the hub back before the next
    // tap.
    gm->popScene(kTransitionNone);
    f.stepFrames(3);
    ASSERT_NE(hub(), nullptr) << s.kind;
  }

  tapKind(2);  // the web page opens over the hub
  EXPECT_EQ(topTag(), kSceneMainMenu);

  // Both the daily reward and the meditation claim post to this servlet, so one starting count
  // serves twice: plus 1 after kind 6 and plus 2 after kind 14.
  const std::size_t roleBase = posts("RoleBaseServlet");
  tapKind(6);
  awaitPost("RoleBaseServlet", roleBase + 1);
  EXPECT_FALSE(User::Self()->canDailyReward()) << "the server took the claim";
  dismissReward();

  const std::size_t compete = posts("CompeteServlet");
  tapKind(7);
  awaitPost("CompeteServlet", compete + 1);
  dismissReward();

  tapKind(14);
  auto* meditation = onTop<RestoreEnergyLayer>();
  ASSERT_NE(meditation, nullptr);
  f.step();
  ASSERT_TRUE(meditation->meditationNode()->isVisible());
  touches.tapNode(meditation->meditationNode()->children().front()->children().front());
  awaitPost("RoleBaseServlet", roleBase + 2);
  // SetUp gave the player 4 energy, so 34 means that 30 were added.
  EXPECT_EQ(User::Self()->energy, 34) << "the third window's energy";
  meditation->backClicked(nullptr);
  f.stepFrames(2);

  const std::size_t vip = posts("VipServlet");
  tapKind(3);
  auto* bonus = onTop<FirstPayBonusDialog>();
  ASSERT_NE(bonus, nullptr);
  // Opening the dialog sends the first post, and the button's state is read only once that is
  // answered. The tap on the button sends the second.
  awaitPost("VipServlet", vip + 1);
  ASSERT_TRUE(bonus->getButton()->isEnabled()) << "the veteran's task 2 is done";
  touches.tapNode(bonus->getButton());
  awaitPost("VipServlet", vip + 2);
  EXPECT_EQ(User::Self()->getLimits(4), 1) << "the bonus is taken";
  // The bar is rebuilt once a second, so slightly more than that must pass before the taken bonus
  // can drop off it.
  f.stepFor(1.1f);
  std::vector<int> after = shownKinds();
  EXPECT_EQ(std::count(after.begin(), after.end(), 3), 0) << "its button leaves the bar";

  // This kind has to come last: the roller takes the hub's place on the stage, so there is no hub
  // underneath to pop back to.
  tapKind(18);
  EXPECT_EQ(topTag(), kSceneLuckyRoller);
}
