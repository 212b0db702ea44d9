// The arena ladder against the local server's demo world over loopback, as the veteran role (rank 4), entered
// from the hub and driven through the touch router on the stepped clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainMenuScene.h"
#include "base/GameNames.h"
#include "base/NodeUtil.h"
#include "battle/BattleScene.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/TextLabel.h"
#include "modes/arena/LadderCandidateUI.h"
#include "modes/arena/LadderScene.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/ErrorDialog.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/modes/VeteranWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TouchInjector.h"

namespace {

class LadderRoad : public VeteranWorld {
 protected:
  void SetUp() override {
    VeteranWorld::SetUp();
    // The challenge countdown reads arenaFightTime, so the server's value is zeroed before a test
    // enters the ladder and challenges someone.
    setServerRole("arenaFightTime", 0);
  }

  // The hub, then its arena button; waits for the opponents.
  LadderScene* enterFromHub() {
    // Starting from the hub again on each call lets one test enter the ladder repeatedly, as the
    // boss button cases do.
    start(kSceneMainMenu);
    f.stepFrames(2);
    MainMenuScene* hub = findIn<MainMenuScene>(engine::Stage::shared().top());
    EXPECT_NE(hub, nullptr);
    engine::Node* button = hub ? hub->boundMember("_rankMenuItem") : nullptr;
    EXPECT_NE(button, nullptr);
    // GoogleTest's ASSERT macros need a void function, so this helper reports with EXPECT and
    // returns null; callers check for null before they use the ladder.
    if (!button) return nullptr;
    touches.tapNode(button);
    LadderScene* ladder = nullptr;
    EXPECT_TRUE(
        f.stepUntil([&] { return (ladder = findIn<LadderScene>(engine::Stage::shared().top())) != nullptr; }, 5));
    EXPECT_EQ(topTag(), kSceneLadder);
    if (ladder) awaitIdle(ladder);
    return ladder;
  }
  void awaitIdle(LadderScene* ladder) {
    // The reply arrives over loopback in real time, and one more frame is stepped after the
    // request flag has dropped.
    EXPECT_TRUE(f.stepUntilReal([&] { return !ladder->isRequesting(); }, 20, 0.001f));
    f.step();
  }
  // The rows of the table in index order: the opponent's role id, or 0 for the own row.
  static std::vector<int> rows(LadderScene* ladder) {
    std::vector<int> ids;
    // Only cells the table has built are read, so a row that has no cell yet would be absent from
    // the result.
    for (engine::ListCell* cell : ladder->table()->builtCells())
      for (engine::Node* child : cell->children())
        if (auto* row = dynamic_cast<LadderCandidateUI*>(child)) ids.push_back(row->opponent().getRoleId());
    return ids;
  }
  LadderCandidateUI* rowOf(LadderScene* ladder, int roleId) {
    for (LadderCandidateUI* row : allIn<LadderCandidateUI>(ladder))
      if (row->opponent().getRoleId() == roleId) return row;
    return nullptr;
  }
  // This declaration hides the base's two-argument form, hence the qualified call. In these tests
  // type 1 loads the ladder and type 2 is a challenge.
  std::size_t requests(int type) const { return VeteranWorld::requests("CompeteServlet", type); }
  // Taps the challenge button of an opponent row.
  void challenge(LadderScene* ladder, int roleId) {
    // The helper taps and returns without waiting for a reply. Its assertions leave only this
    // function, so the calling test carries on after a failure.
    LadderCandidateUI* row = rowOf(ladder, roleId);
    ASSERT_NE(row, nullptr) << roleId;
    engine::Node* button = row->challengeButton();
    ASSERT_NE(button, nullptr) << roleId;
    touches.tapNode(button);
  }
  void finishBattle() { VeteranWorld::finishBattle(kSceneLadder); }
  static std::vector<ConfirmDialog*> dialogs() { return onTop<ConfirmDialog>(); }
};

}  // namespace

TEST(LadderOffset, TheOwnRowIsCentredWhereTheListAllows) {
  // y = max(H - n·h, min(0, (H - h) / 2 - h·(n - i - 1))), with h 120 and H 640.
  struct Case {
    int rows, own;
    float offset;
  } cases[] = {{6, 3, 0}, {10, 0, -560}, {10, 5, -220}, {10, 9, 0}, {2, 0, 400}};
  // Ten rows with own row 5: 260 - 120 * 4 = -220, within the limits. Own row 0 gives 260 - 1080 =
  // -820, raised to 640 - 1200 = -560. Two rows are shorter than the view, so the result is 640 -
  // 240 = 400.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(LadderScene::contentOffsetY(c.rows, 120, 640, c.own), c.offset) << c.rows << " " << c.own;
}

TEST(LadderCountdown, TheChallengeCountdownDropsEmptyHours) {
  // 299 seconds are 4 minutes 59; 3700 are 1 hour, 1 minute and 40 seconds, so the hours appear.
  EXPECT_EQ(LadderScene::challengeCountdownText(299), "04:59");
  EXPECT_EQ(LadderScene::challengeCountdownText(0), "00:00");
  EXPECT_EQ(LadderScene::challengeCountdownText(3700), "01:01:40");
}

TEST_F(LadderRoad, TheOwnRowSitsAmongTheOpponentsByRank) {
  // The capture has to exist before the ladder is entered, or the log line of the first request
  // would be missed.
  testing_support::LogCapture logs;
  LadderScene* ladder = enterFromHub();
  ASSERT_NE(ladder, nullptr);
  EXPECT_EQ(requests(1), 1u);
  EXPECT_TRUE(logs.containsText("CompeteServlet&data={\"type\":1}")) << "the servlet and body";
  EXPECT_FALSE(logs.containsText(HttpHost::Host()->sessionId())) << "never the session";
  std::vector<int> ranks;
  for (const RobPlayer& p : ladder->opponents()) ranks.push_back(p.getArenaRank());
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 5, 6}));
  // Three opponents rank ahead of 4, so the own row goes in at index 3, between ranks 3 and 5.
  EXPECT_EQ(ladder->myIdxAmongOpponents(), 3);
  EXPECT_EQ(rows(ladder), (std::vector<int>{1, 2, 3, 0, 5, 6})) << "the own row at its place";
  EXPECT_EQ(text(ladder->boundMember("_rank")), "4");
  EXPECT_EQ(text(ladder->boundMember("_numOfBossChallengers")), "5");
  EXPECT_TRUE(ladder->bossButton()->isEnabled()) << "rank 4 within 5";
  EXPECT_EQ(rowOf(ladder, 5)->challengeButton(), nullptr) << "ranks below are not challenged";

  // The rank changes on the server and in the local player alike, so the reload triggered by the
  // notification brings back a ladder that matches the local rank.
  setServerRole("arenaRank", 0);
  merge(R"({"role":{"arenaRank":0}})");
  engine::Notifier::shared().post(notification::kRoleUpdated);
  ASSERT_TRUE(f.stepUntilReal([&] { return requests(1) == 2u; }, 20, 0.001f)) << "a changed rank reloads";
  awaitIdle(ladder);
  EXPECT_EQ(ladder->myIdxAmongOpponents(), 0);
  EXPECT_EQ(rows(ladder).front(), 0) << "unranked: the own row first";
  EXPECT_EQ(text(ladder->boundMember("_rank")), "");
}

TEST_F(LadderRoad, EqualRanksKeepTheServerOrderAndThePlayerOnlyHasTheOwnRow) {
  engine::Retained<LadderScene> ladder(LadderScene::create());
  Json::Value reply = parse(R"({"ranks": [{"roleId": 7, "arenaRank": 9}, {"roleId": 8, "arenaRank": 3},
                                          {"roleId": 9, "arenaRank": 9}, {"roleId": 5}],
                                "upRole": [{"roleId": 6, "arenaRank": 3}]})");
  reply["upRole"].append(parse(R"({"arenaRank": 1})"));
  // The second upRole entry gets the logged-in player's id. With rank 1 it would sort near the
  // front, so its absence below shows that it was dropped.
  reply["upRole"][1]["roleId"] = Json::Int64(role);
  ladder->updateLadderCandidates(reply);
  std::vector<int> ids;
  for (const RobPlayer& p : ladder->opponents()) ids.push_back(p.getRoleId());
  // In reply order the ranks are 7:9, 8:3, 9:9, 5:0 and 6:3, with upRole after ranks. Sorting by
  // rank while keeping ties in that order puts 8 before 6 and 7 before 9.
  EXPECT_EQ(ids, (std::vector<int>{5, 8, 6, 7, 9})) << "a missing rank counts as 0";
}

TEST_F(LadderRoad, TheBossButtonFollowsTheTopRange) {
  struct Case {
    int rank;
    bool enabled;
  } cases[] = {{5, true}, {6, false}};
  for (const Case& c : cases) {
    setServerRole("arenaRank", c.rank);
    merge(R"({"role":{"arenaRank":)" + std::to_string(c.rank) + "}}");
    LadderScene* ladder = enterFromHub();
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->bossButton()->isEnabled(), c.enabled) << c.rank;
  }
}

TEST_F(LadderRoad, TheCountdownsTickOnTheServerClock) {
  LadderScene* ladder = enterFromHub();
  ASSERT_NE(ladder, nullptr);
  merge(R"({"role":{"arenaFightTime":299,"arenaRewardTime":90000}})");
  ladder->updateCountDowns();
  EXPECT_EQ(text(ladder->boundMember("_challengeCountDown")), "04:59");
  // 90000 seconds hold one whole day, so the day count replaces the clock. At 3600 the clock
  // returns, cut from 01:00:00 to 01:00, which here means hours and minutes.
  EXPECT_EQ(text(ladder->boundMember("_afterDaysNum")), "1") << "25 hours";
  EXPECT_FALSE(ladder->boundMember("_rewardCountDown")->isVisible());
  EXPECT_TRUE(ladder->boundMember("_afterDaysLabel")->isVisible());
  merge(R"({"role":{"arenaRewardTime":3600}})");
  ladder->updateCountDowns();
  EXPECT_EQ(text(ladder->boundMember("_rewardCountDown")), "01:00") << "the first five characters";
  f.stepFor(0.2f);  // the screen's own tick keeps the choice
  EXPECT_TRUE(ladder->boundMember("_rewardCountDown")->isVisible());
  EXPECT_FALSE(ladder->boundMember("_afterDaysNum")->isVisible());
}

TEST_F(LadderRoad, AWonChallengeReplaysThenQueuesTheResultAndReloads) {
  // The fight is decided on the server, so the strength that wins it is raised there, before the
  // ladder is entered.
  setServerRole("fightValue", 100000);
  LadderScene* ladder = enterFromHub();
  ASSERT_NE(ladder, nullptr);
  challenge(ladder, 2);
  // This tap comes while the first challenge is still pending and must be ignored; the single type
  // 2 request and the final rank 2 confirm it.
  challenge(ladder, 3);
  EXPECT_TRUE(ladder->isRequesting());
  finishBattle();
  EXPECT_EQ(requests(2), 1u) << "one request at a time";
  EXPECT_EQ(User::Self()->arenaRank, 2);
  confirmScore();
  ASSERT_TRUE(f.stepUntil([] { return !dialogs().empty(); }, 2)) << "the win tip";
  // The count is taken while dialogs are still open, because closing the last one sets off the
  // reload.
  std::size_t before = requests(1);
  // The guard ends the loop after ten dialogs, so a queue that never empties fails the check below
  // instead of hanging.
  for (int guard = 0; guard < 10 && !dialogs().empty(); ++guard) {
    dialogs().front()->confirmClicked(nullptr, 0);
    f.stepFrames(3);
  }
  EXPECT_TRUE(dialogs().empty());
  ASSERT_TRUE(f.stepUntilReal([&] { return requests(1) == before + 1; }, 20, 0.001f)) << "the queue ends in a reload";
  awaitIdle(ladder);
  std::vector<int> ranks;
  for (const RobPlayer& p : ladder->opponents()) ranks.push_back(p.getArenaRank());
  EXPECT_EQ(ranks, (std::vector<int>{1, 3, 4})) << "the player only in the own row";
  // At rank 2 only the opponent with rank 1 is ahead, so the own row moves to index 1.
  EXPECT_EQ(ladder->myIdxAmongOpponents(), 1);
}

TEST_F(LadderRoad, AReplayAbortsTheResultQueue) {
  setServerRole("fightValue", 100000);
  LadderScene* ladder = enterFromHub();
  ASSERT_NE(ladder, nullptr);
  challenge(ladder, 3);
  finishBattle();
  BattleScore* score = awaitOnTop<BattleScore>();
  ASSERT_NE(score, nullptr);
  // Taken before the replay starts, so a reload from the interrupted result queue would show up as
  // a higher count at the end.
  std::size_t before = requests(1);
  score->replayClicked(nullptr);
  f.stepFrames(3);
  EXPECT_EQ(topTag(), kSceneBattle);
  EXPECT_TRUE(BattleScene::replaying());
  finishBattle();
  EXPECT_EQ(requests(2), 1u) << "a replay sends nothing";
  EXPECT_NE(awaitOnTop<BattleScore>(), nullptr) << "the replay's own result";
  EXPECT_EQ(requests(1), before) << "the aborted queue never reloads";
}

TEST_F(LadderRoad, AMovedRankShowsTheTextAndItsConfirmReloads) {
  LadderScene* ladder = enterFromHub();
  ASSERT_NE(ladder, nullptr);
  // Only the server's copy changes: the client still believes it has rank 4 and offers the
  // challenge. The refusal shows an error box and no battle is pushed.
  setServerRole("arenaRank", 2);  // the rank offered is held by someone now
  challenge(ladder, 2);
  awaitIdle(ladder);
  std::vector<ErrorDialog*> boxes = allIn<ErrorDialog>(engine::Stage::shared().top());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(boxes[0]->message().empty());
  EXPECT_EQ(topTag(), kSceneLadder);
  std::size_t before = requests(1);
  boxes[0]->confirmClicked(nullptr, 0);
  ASSERT_TRUE(f.stepUntilReal([&] { return requests(1) == before + 1; }, 20, 0.001f));
  awaitIdle(ladder);
}

TEST_F(LadderRoad, EveryTransferFaultOfAChallengeEndsCleanly) {
  LadderScene* ladder = enterFromHub();
  ASSERT_NE(ladder, nullptr);
  road_faults::Road road;
  // The faults are aimed at the challenge request alone; ladder loads are type 1 and do not match
  // this route.
  road.route = devserver::Match::servlet("CompeteServlet").withBodyType(2);
  road.post = [&] { challenge(ladder, 2); };
  road.role = role;
  road.after = [&](bool whole) {
    // With whole set, the battle has been pushed and its result queue must be played out before
    // the ladder is idle again; otherwise only the request has to end.
    if (whole) {
      finishBattle();
      confirmScore();
      for (int guard = 0; guard < 10 && !dialogs().empty(); ++guard) {
        dialogs().front()->confirmClicked(nullptr, 0);
        f.stepFrames(3);
      }
    }
    awaitIdle(ladder);
  };
  road_faults::run(f, *server, road);
  // After the fault runs the client's challenge count must equal the server's, so a lost or broken
  // reply may not leave the two apart.
  EXPECT_EQ(User::Self()->arenaCount, VeteranWorld::server->server().run([id = role](devserver::World& w) {
    return static_cast<int>(w.player(id)->roleInt("arenaCount"));
  }));
}
