// The hub following the player object: header, hints, badges, notice count, and the hub's own requests.
#include <gtest/gtest.h>

#include "app/MainMenuScene.h"
#include "base/DateTime.h"
#include "data/ItemPrototype.h"
#include "data/MapPrototype.h"
#include "data/WorldParPrototype.h"
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "engine/ui/TextHolder.h"
#include "runtime/ErrorDialog.h"
#include "runtime/NumberCircle.h"
#include "shop/ArenaOrDailyReward.h"
#include "tests/classes/app/HubFixture.h"

namespace {

// A null node or one without text gives "<no text>", so a missing member shows up as a failed
// comparison and not as a crash.
std::string textOf(engine::Node* node) {
  auto* holder = dynamic_cast<engine::TextHolder*>(node);
  return holder ? holder->text() : std::string("<no text>");
}

// A bare member without braces: each test puts "{" before it and joins its own fields on with a
// comma.
const char kOk[] = R"("errorCode":{"code":0,"desc":""})";

}  // namespace

TEST_F(HubFixture, HeaderShowsThePlayer) {
  // Level 12, PVE energy 7 and PVP energy 9; the name, gold, gem, VIP level and experience checked
  // below are the fixture's own.
  player(12, 7, 9);
  MainMenuScene* menu = enterHub();
  EXPECT_EQ(textOf(menu->boundMember("_playerName")), "Ardan");
  EXPECT_EQ(textOf(menu->boundMember("_playerLevel")), "12");
  EXPECT_EQ(textOf(menu->boundMember("_playerGold")), "1200");
  EXPECT_EQ(textOf(menu->boundMember("_playerPVEEnergy")), "7");
  EXPECT_EQ(textOf(menu->boundMember("_playerPVPEnergy")), "9");
  EXPECT_EQ(textOf(menu->boundMember("_playerGem")), "30");
  EXPECT_EQ(textOf(menu->boundMember("_playerVIPLevel")), "2");
  // The bar is read only after 0.6 s of frames, which gives it time to reach its value.
  f.stepFor(0.6f);
  EXPECT_FLOAT_EQ(menu->expBar()->percentage(), 25.0f);
  EXPECT_FALSE(menu->boundMember("_playerExp")->isVisible());
  // The name has to be drawn above the bar.
  EXPECT_GT(menu->boundMember("_playerName")->z(), menu->expBar()->z());

  // The merge changes the player's gold, and the RoleUpdated post is the signal for the header to
  // read it again.
  merge(R"({"role":{"gold":99}})");
  engine::Notifier::shared().post("RoleUpdated");
  EXPECT_EQ(textOf(menu->boundMember("_playerGold")), "99");
}

TEST_F(HubFixture, ExperienceBarStopsAtFull) {
  struct Case {
    int exp, maxExp;
  };
  // 300 of 200 would be 150 percent and must stop at 100. A maximum of 0 has no ratio at all, and
  // the bar is expected to be full then too.
  for (const Case& c : {Case{300, 200}, Case{5, 0}}) {
    player(12);
    merge(R"({"role":{"exp":)" + std::to_string(c.exp) + R"(,"maxExp":)" + std::to_string(c.maxExp) + "}}");
    MainMenuScene* menu = enterHub();
    f.stepFor(0.6f);
    EXPECT_FLOAT_EQ(menu->expBar()->percentage(), 100.0f) << c.exp << "/" << c.maxExp;
  }
}

TEST_F(HubFixture, EnergyHintsFollowTheEnergies) {
  struct Case {
    int energy, pkPoint;
    bool pveHint, robHint;
  };
  player(12);
  MainMenuScene* menu = enterHub();
  // The cases sit on both sides of the limits: the PVE hint needs an energy of 4, the rob hint a
  // pkPoint of 6. With 4 and 6 both limits are met and only the PVE hint shows, so it takes
  // precedence; with 3 and 5 neither does.
  for (const Case& c : {Case{3, 6, false, true}, Case{4, 6, true, false}, Case{3, 5, false, false},
                        Case{0, 20, false, true}, Case{10, 0, true, false}}) {
    merge(R"({"role":{"energy":)" + std::to_string(c.energy) + R"(,"pkPoint":)" + std::to_string(c.pkPoint) + "}}");
    // One hub serves all the cases, so each one also checks that the hint of the case before goes
    // away.
    engine::Notifier::shared().post("RoleUpdated");
    EXPECT_EQ(menu->boundMember("_pveFollowHelp")->isVisible(), c.pveHint) << c.energy << " " << c.pkPoint;
    EXPECT_EQ(menu->boundMember("_robFollowHelp")->isVisible(), c.robHint) << c.energy << " " << c.pkPoint;
  }
}

TEST_F(HubFixture, NoticeCountShowsUnreadNoticesAndMails) {
  player(12);
  MainMenuScene* menu = enterHub();
  auto* count = dynamic_cast<NumberCircle*>(menu->boundMember("_noticeNum"));
  ASSERT_NE(count, nullptr);
  EXPECT_FALSE(count->isVisible());
  // Two of the three have status 1, one notice of type 1 and one of type 100, so the circle shows
  // 2; the third has status 0 and is not counted.
  merge(
      R"({"roleNotices":[{"id":1,"type":1,"status":1},{"id":2,"type":100,"status":1},{"id":3,"type":101,"status":0}]})");
  EXPECT_TRUE(count->isVisible());
  EXPECT_EQ(textOf(count->childByTag(1)), "2");
  // Notices are merged by id. Notice 3 is not sent again and stays at status 0, so nothing is left
  // to count and the circle hides rather than showing 0.
  merge(R"({"roleNotices":[{"id":1,"type":1,"status":0},{"id":2,"type":100,"status":0}]})");
  EXPECT_FALSE(count->isVisible());
}

TEST_F(HubFixture, BadgesFollowTheirCounters) {
  player(20);
  MainMenuScene* menu = enterHub();
  // The badges are read after a second of frames here and after each change below, not straight
  // after setBadgeNum.
  f.stepFor(1.0f);
  for (const char* badge : {"_bagBadge", "_taskBadge", "_archivementBadge", "_friendBadge"})
    EXPECT_FALSE(menu->boundMember(badge)->isVisible()) << badge;
  BadgeManager::shared()->setBadgeNum(EBadgeType::DailyQuest, 1);
  f.stepFor(1.0f);
  EXPECT_TRUE(menu->boundMember("_taskBadge")->isVisible());
  BadgeManager::shared()->setBadgeNum(EBadgeType::DailyQuest, 0);
  f.stepFor(1.0f);
  EXPECT_FALSE(menu->boundMember("_taskBadge")->isVisible());
}

TEST_F(HubFixture, AchievementBadgeShowsAnUntakenReward) {
  // The hub sends this request by itself, so the answer must be in place before enterHub. Task 12
  // has status 0 with a value of 1, the state that lights the badge.
  answer("VipServlet", std::string("{") + kOk + R"(,"vipTask":[{"taskId":12,"status":0,"value":1}]})");
  player(20);
  MainMenuScene* menu = enterHub();
  f.stepFor(1.1f);
  EXPECT_TRUE(menu->boundMember("_archivementBadge")->isVisible());
}

TEST_F(HubFixture, DailyRewardMergesShowsItsDialogAndRaisesTheBagBadge) {
  // The item table needs a row for 100001, the item that both the bag entry and the drop list of
  // the reply name.
  addRow<ItemPrototype>(R"({"iD":100001,"itemName":"potion","showtype":2})");
  player(20);
  MainMenuScene* menu = enterHub();
  // The reply carries the reward twice: "role" and "item" are the new state to merge, with gold as
  // a total (1200 + 300 = 1500), while "drop" lists what was gained.
  answer("RoleBaseServlet", std::string("{") + kOk +
                                R"(,"role":{"gold":1500},"item":[{"modifyType":1,"id":9,"itemId":100001,"itemNum":2}],)"
                                R"("drop":{"gold":300,"drop":[{"id":100001,"num":2}]}})");
  menu->onActivityButtonClicked(6);
  // The body is the percent-encoded JSON {"type":1,"id":1}. It is checked before awaitReply, so
  // the click itself must send the request.
  EXPECT_EQ(bodiesTo("RoleBaseServlet"), (std::vector<std::string>{"data=%7B%22type%22%3A1%2C%22id%22%3A1%7D"}));
  awaitReply();
  EXPECT_EQ(textOf(menu->boundMember("_playerGold")), "1500");
  EXPECT_EQ(onTop<ArenaOrDailyReward>().size(), 1u);
  // Two potions in one bag entry raise the badge by 1, not by 2.
  EXPECT_EQ(BadgeManager::shared()->getBadgeNum(EBadgeType::Bag), 1);
  f.stepFor(1.0f);
  EXPECT_TRUE(menu->boundMember("_bagBadge")->isVisible());
}

TEST_F(HubFixture, ArenaRewardShowsTheRankFromBeforeTheMerge) {
  player(20);
  merge(R"({"role":{"arenaRewardRank":150}})");
  MainMenuScene* menu = enterHub();
  // The reply overwrites rank 150 with 90. The dialog must still show 150, so the rank has to be
  // taken before the merge; reading it from the player afterwards would give 90.
  answer("CompeteServlet", std::string("{") + kOk + R"(,"role":{"arenaRewardRank":90}})");
  menu->onActivityButtonClicked(7);
  EXPECT_EQ(bodiesTo("CompeteServlet"), (std::vector<std::string>{"data=%7B%22type%22%3A4%7D"}));
  awaitReply();
  std::vector<ArenaOrDailyReward*> dialogs = onTop<ArenaOrDailyReward>();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(textOf(dialogs[0]->childByTag(1)->childByTag(4)), "150");
  EXPECT_EQ(User::Self()->arenaRewardRank, 90);
}

TEST_F(HubFixture, ServerErrorShowsItsTextAndChangesNothing) {
  player(20);
  MainMenuScene* menu = enterHub();
  // The error reply also carries a role with gold 1. A code other than 0 must keep it from being
  // merged, so the gold stays at 1200.
  answer("RoleBaseServlet", R"({"errorCode":{"code":9,"desc":"已领取"},"role":{"gold":1}})");
  menu->requestDailyReward();
  awaitReply();
  EXPECT_EQ(User::Self()->gold, 1200);
  std::vector<ErrorDialog*> boxes = onTop<ErrorDialog>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(onTop<ArenaOrDailyReward>().empty());
}

TEST_F(HubFixture, MeditationClaimsTheOpenEnergyWindow) {
  WorldParPrototype& w = WorldParPrototype::shared();
  w.energyOpenTime1 = DateTime(1, 1, 1999, 12, 0, 0);
  w.energyCloseTime1 = DateTime(1, 1, 1999, 14, 0, 0);
  w.energyOpenTime2 = DateTime(1, 1, 1999, 18, 0, 0);
  w.energyCloseTime2 = DateTime(1, 1, 1999, 20, 0, 0);
  // The third window, 0:00 to 1:00, is the one the game's clock falls in, as the stage check below
  // confirms.
  w.energyOpenTime3 = DateTime(1, 1, 1999, 0, 0, 0);
  w.energyCloseTime3 = DateTime(1, 1, 1999, 1, 0, 0);
  player(20);
  // Only the fifth entry is open. Stage 3 belongs to that entry, and the request names it as id 5.
  merge(R"({"role":{"dailyReward":[1,1,1,1,0]}})");  // 0 is claimable
  enterHub();
  ASSERT_EQ(User::getRecoveEnergyStage(), 3);
  answer("RoleBaseServlet", std::string("{") + kOk + R"(,"role":{"energy":40,"dailyReward":[1,1,1,1,1]}})");
  // The counter has to exist before the click, or it could miss the post it is there to count.
  PostCounter restored("EnergyRestored");
  engine::Notifier::shared().post("MeditationClicked");
  EXPECT_EQ(bodiesTo("RoleBaseServlet"), (std::vector<std::string>{"data=%7B%22type%22%3A1%2C%22id%22%3A5%7D"}));
  awaitReply();
  EXPECT_EQ(restored.count(), 1);
  EXPECT_EQ(User::Self()->energy, 40);
  // Outside every window nothing is sent.
  engine::Notifier::shared().post("MeditationClicked");
  // The reply has set the fifth entry to 1, so a second click finds nothing to claim and the count
  // stays at the one request made before.
  EXPECT_EQ(bodiesTo("RoleBaseServlet").size(), 1u);
}

TEST_F(HubFixture, PveButtonGoesToThePlayersMap) {
  // The target map needs a row in the table; a map without one leads to the world map, as the next
  // test shows.
  for (int id : {101, 102, 103, 104, 105})
    addRow<MapPrototype>(R"({"iD":)" + std::to_string(id) + R"(,"levelname":"m","levelDescribe":"d"})");
  player(20);
  enterHub();
  // The reply marks 101 as passed, which moves the player on to 102. The map is therefore chosen
  // after the merge, not at the tap.
  answer("PVEServlet", std::string("{") + kOk + R"(,"pve":[{"modifyType":1,"pveId":101,"status":1,"starPoint":3}]})");
  tapMember("_exploreMenuItem");
  EXPECT_EQ(bodiesTo("PVEServlet"), (std::vector<std::string>{"data=%7B%22type%22%3A1%7D"}));
  awaitReply();
  EXPECT_EQ(topTag(), kSceneExplore);
  EXPECT_EQ(gm->getCurrentMapId(), 102);
}

TEST_F(HubFixture, PveButtonGoesToTheWorldMapWithoutAMapToPlay) {
  struct Case {
    const char* role;
    const char* pve;
  };
  const Case cases[] = {
      // Every fallback map passed.
      {R"({"mapId":0})", R"([{"modifyType":1,"pveId":101,"status":1},{"modifyType":1,"pveId":102,"status":1},)"
                         R"({"modifyType":1,"pveId":103,"status":1},{"modifyType":1,"pveId":104,"status":1},)"
                         R"({"modifyType":1,"pveId":105,"status":1}])"},
      // A map the table does not hold.
      {R"({"mapId":150})", "[]"},
  };
  // Each case builds its own player and hub, because the one before ended on the world map.
  for (const Case& c : cases) {
    player(20);
    merge(std::string(R"({"role":)") + c.role + "}");
    enterHub();
    answer("PVEServlet", std::string("{") + kOk + R"(,"pve":)" + c.pve + "}");
    tapMember("_exploreMenuItem");
    awaitReply();
    EXPECT_EQ(topTag(), kSceneWorldMap) << c.role;
  }
}
