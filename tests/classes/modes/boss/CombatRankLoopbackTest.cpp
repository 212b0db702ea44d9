// The combat-power rankings against the local server's demo world: both tabs, each asked for once.
#include <chrono>
#include <thread>

#include "engine/scene/Stage.h"
#include "engine/ui/ListCell.h"
#include "modes/boss/CombatRankScene.h"
#include "modes/boss/ECombatCategory.h"
#include "tests/classes/modes/ChannelRoad.h"

namespace {

// Opens the combat-power rankings on a stepped stage and switches tabs by calling the click
// handler, while the server's socket log shows how often each list was asked for. A tab's list is
// requested when the tab is first shown, and its requested flag decides whether a later visit asks
// again. Replies arrive in real time, so the tests wait for those flags before they read the
// models.
struct RankRoad : ChannelRoad {
  CombatRankScene* open() {
    start(kSceneSetting);
    engine::Scene* scene = CombatRankScene::scene();
    engine::Stage::shared().push(scene);
    f.stepFrames(3);
    return scene->children().empty() ? nullptr : dynamic_cast<CombatRankScene*>(scene->children().front());
  }
  std::size_t sent(const char* type) { return server->log().find(devserver::LogQuery::forSocket(type)).size(); }
};

}  // namespace

TEST_F(RankRoad, BothTabsShowTheirListsAndEachIsAskedForOnce) {
  CombatRankScene* ranks = open();
  ASSERT_NE(ranks, nullptr);
  // The flag tells of a list received, not of a request sent: after a refusal it stays false, as
  // the other test shows.
  ASSERT_TRUE(f.stepUntilReal([&] { return ranks->teamRequested(); }, 20, 0.001f));
  EXPECT_EQ(ranks->category(), ECombatCategory::Team);
  const CombatRankTeamModel& teams = ranks->teamModel();
  ASSERT_GE(teams.rows.size(), 4u) << "three fillers and the zone's roles";
  EXPECT_EQ(teams.rows[0].rank, 1);
  // Checked before the cast to std::size_t below, where a negative index would turn into a huge
  // one.
  ASSERT_GE(teams.selfIndex, 0);
  EXPECT_EQ(teams.rows[static_cast<std::size_t>(teams.selfIndex)].roleName, "Veteran");
  EXPECT_FALSE(teams.rows[static_cast<std::size_t>(teams.selfIndex)].heroes.empty());
  EXPECT_TRUE(ranks->teamTable()->isVisible());
  f.stepFrames(2);
  EXPECT_NE(ranks->teamTable()->cellAtIndex(0), nullptr) << "the first rank is on the screen";

  // The handler picks the tab from the sender's tag, so a bare node with that tag is enough to
  // press it.
  engine::Node tab;
  tab.setTag(ECombatCategory::Hero);
  ranks->onClickedButton(&tab);
  ASSERT_TRUE(f.stepUntilReal([&] { return ranks->heroRequested(); }, 20, 0.001f));
  EXPECT_EQ(ranks->category(), ECombatCategory::Hero);
  EXPECT_FALSE(ranks->teamTable()->isVisible());
  EXPECT_TRUE(ranks->heroTable()->isVisible());
  const CombatRankHeroModel& heroes = ranks->heroModel();
  ASSERT_FALSE(heroes.rows.empty());
  EXPECT_EQ(heroes.rows[0].roleName, "Astrid");
  f.stepFrames(2);
  EXPECT_NE(ranks->heroTable()->cellAtIndex(0), nullptr);
  bool ownWithEquipment = false;
  for (const CombatRankHeroInfo& row : heroes.rows)
    if (row.roleName == "Veteran" && !row.equips.empty()) ownWithEquipment = true;
  EXPECT_TRUE(ownWithEquipment);
  // Pressing the current tab again and then going back to the first must both use the lists
  // already held.
  ranks->onClickedButton(&tab);
  tab.setTag(ECombatCategory::Team);
  ranks->onClickedButton(&tab);
  EXPECT_EQ(ranks->category(), ECombatCategory::Team);
  // Gives a repeated request the chance to go out before the log is counted.
  f.stepFrames(5);
  EXPECT_EQ(sent("CSQ_CardTopSync"), 1u);
  EXPECT_EQ(sent("CSQ_RoleTopSync"), 1u);
}

TEST_F(RankRoad, AFailedListIsAskedForAgainOnItsTab) {
  // Only the hero list is refused, and only once, so the team tab loads normally and the second
  // hero request gets its answer.
  server->server().fault(devserver::Match::socket("CSQ_CardTopSync").once(), devserver::Fault::errorCode(7, "busy"));
  CombatRankScene* ranks = open();
  ASSERT_NE(ranks, nullptr);
  ASSERT_TRUE(f.stepUntilReal([&] { return ranks->teamRequested(); }, 20, 0.001f));
  engine::Node tab;
  tab.setTag(ECombatCategory::Hero);
  ranks->onClickedButton(&tab);
  // This shows only that the request has reached the server; its refusal may still be on the way.
  ASSERT_TRUE(f.stepUntilReal([&] { return sent("CSQ_CardTopSync") == 1u; }, 20, 0.001f));
  // A refusal leaves the flag unchanged, so there is no condition to wait for. Sixty steps of 5 ms
  // give it at least 300 ms of real time.
  for (int i = 0; i < 60; ++i) {  // the refusal arrives
    f.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(ranks->heroRequested());
  // The tab is already selected, yet pressing it asks again because its list never came.
  ranks->onClickedButton(&tab);
  ASSERT_TRUE(f.stepUntilReal([&] { return ranks->heroRequested(); }, 20, 0.001f));
  EXPECT_EQ(sent("CSQ_CardTopSync"), 2u);
}
