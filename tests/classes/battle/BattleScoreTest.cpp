/*
 * Checks the battle result dialog without a server. The fixture builds it from a hand-written
 * reply, adds it to the running scene, and the tests read its named nodes for visibility and text.
 * They cover the panels picked by outcome and reward, the kill cells, the buttons for NPCs,
 * friends and other zones, the source of the opponent's name, and how confirm and replay steer a
 * dialog queue. The zone id and the friend list are shared state that the buttons depend on, so
 * SetUp resets both before any dialog is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/NodeUtil.h"
#include "battle/BattleLoseConfirmDialogForPve.h"
#include "battle/BattleScore.h"
#include "data/HeroPrototype.h"
#include "engine/ui/TextHolder.h"
#include "runtime/HeroRarity.h"
#include "runtime/HintDialog.h"
#include "runtime/SequentialUIPlayer.h"
#include "social/FriendsModel.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

struct BattleScoreTest : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    texts(
        R"({"1": {"stringId": "killtype2", "zh": "Double kill"}, "2": {"stringId": "error45", "zh": "other server"}})");
    // The script hero in reply() uses this id, and its rarity 3 decides which frame a kill cell
    // lights.
    GameLayoutFixture::addRow<HeroPrototype>(R"({"iD": 500111, "rarity": 3})");
    User::Self()->zoneId = 1;
    FriendsModel::share()->reset(Json::Value(Json::arrayValue));
    start(kSceneSetting);
  }
  // A reply whose script won or lost, with the drops and kill results given.
  static PvEServerResponse reply(int isWin, int gold, int exp, const std::string& kills = "",
                                 const std::string& extra = "") {
    // kills goes inside the killResult array, while extra lands after fightMsg has been closed. An
    // extra field must therefore start with its own comma, as in the targetRole strings below.
    return PvEServerResponse(parse(R"({"drop": {"gold": )" + std::to_string(gold) + R"(, "exp": )" +
                                   std::to_string(exp) + R"(}, "fightMsg": {"isWin": )" + std::to_string(isWin) +
                                   R"(, "roleName": "Script Foe", "roleLv": 12, "fightRole": [{"pos": 1, "id": 500111,
                                   "skinName": "0510101"}], "killResult": [)" +
                                   kills + "]}" + extra + "}"));
  }
  // fightPos 1 points at the script hero standing at pos 1, and killFlag 2 picks the text
  // killtype2.
  static std::string kill(double bonus) {
    return R"({"killFlag": 2, "fightPos": 1, "expMultiple": )" + std::to_string(bonus) + "}";
  }
  // Makes the dialog and puts it on screen. The callback counts replays in the fixture; the
  // default opponent -1 and empty record suit battles that have no player on the other side.
  BattleScore* make(int type, const PvEServerResponse& r, int opponentId = -1, const RobPlayer& record = RobPlayer()) {
    BattleScore* score = BattleScore::make(type, r, opponentId, CallbackHelper::create([this] { ++replays; }), record);
    EXPECT_TRUE(score);
    if (score) engine::Stage::shared().running()->addChild(score);
    return score;
  }
  // A missing member fails the test and then reads as hidden, so the remaining checks can still
  // run.
  static bool shown(BattleScore* s, const char* name) {
    engine::Node* n = s->member(name);
    EXPECT_TRUE(n) << name;
    return n && n->isVisible();
  }
  static std::string text(engine::Node* n) {
    auto* t = dynamic_cast<engine::TextHolder*>(n);
    return t ? t->text() : "<none>";
  }
  // Collects matching nodes in the order the tree is walked; the pointers are borrowed from the
  // tree.
  template <class T>
  static std::vector<T*> inTree(engine::Node* root) {
    std::vector<T*> found;
    forEachInTree(root, [&](engine::Node* n) {
      if (auto* t = dynamic_cast<T*>(n)) found.push_back(t);
    });
    return found;
  }
  int replays = 0;
};

}  // namespace

// A lost campaign battle shows the footer only when it brought neither gold nor experience; any
// reward brings back the reward panel.
TEST_F(BattleScoreTest, ACampaignDefeatWithNothingWonShowsTheFooterAndFiveExperienceThePanel) {
  BattleScore* empty = make(BattleScore::kCampaign, reply(0, 0, 0));
  EXPECT_TRUE(shown(empty, "_bottomPveLose"));
  EXPECT_FALSE(shown(empty, "_expAndGoldNode"));
  EXPECT_TRUE(shown(empty, "_pveLose"));
  EXPECT_FALSE(shown(empty, "_winBackground"));
  EXPECT_FALSE(shown(empty, "_tipsForPvP"));
  BattleScore* some = make(BattleScore::kCampaign, reply(0, 0, 5));
  EXPECT_TRUE(shown(some, "_expAndGoldNode"));
  EXPECT_FALSE(shown(some, "_bottomPveLose"));
  EXPECT_EQ(text(some->member("_exp")), "5");
  // A win shows the reward panel even with 0 gold and 0 experience.
  BattleScore* won = make(BattleScore::kCampaign, reply(1, 0, 0));
  EXPECT_TRUE(shown(won, "_expAndGoldNode"));
  EXPECT_TRUE(shown(won, "_pveWin"));
  EXPECT_TRUE(shown(won, "_winBackground"));
}

// The number of kills decides which of three cells are used: one kill takes the middle, two take
// the outer ones, and more fill all three.
TEST_F(BattleScoreTest, KillResultsFillTheMiddleTheOuterOrTheFirstThreeCells) {
  struct Case {
    int kills;
    bool cells[3];
  } cases[] = {
      {0, {false, false, false}}, {1, {false, true, false}}, {2, {true, false, true}}, {4, {true, true, true}}};
  for (const Case& c : cases) {
    std::string kills;
    for (int i = 0; i < c.kills; ++i) kills += (i ? "," : "") + kill(0.15);
    BattleScore* score = make(BattleScore::kCampaign, reply(1, 0, 0, kills));
    // With four kills the parsed list keeps all 4 entries, although only three cells can show
    // them.
    EXPECT_EQ(score->parseKillResults().size(), static_cast<std::size_t>(c.kills));
    EXPECT_EQ(shown(score, "_noBonusLabel"), c.kills == 0) << c.kills;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(shown(score, ("_result" + std::to_string(i + 1)).c_str()), c.cells[i]) << c.kills << " cell " << i;
  }
  BattleScore* one = make(BattleScore::kCampaign, reply(1, 0, 0, kill(0.15)));
  engine::Node* cell = one->member("_result2");
  EXPECT_EQ(text(cell->childByTag(1)), "Double kill");
  // The bonus is shown as a percentage: 0.15 becomes "15".
  EXPECT_EQ(text(cell->childByTag(4)), "15");
  EXPECT_TRUE(dynamic_cast<HeroRarity*>(cell->childByTag(2))->frame(3)->isVisible());
  BattleScore* plain = make(BattleScore::kCampaign, reply(1, 0, 0, kill(0)));
  // A zero bonus hides the nodes with tags 4 to 7, which include the number.
  for (int tag : {4, 5, 6, 7}) EXPECT_FALSE(plain->member("_result2")->childByTag(tag)->isVisible()) << tag;
}

TEST_F(BattleScoreTest, NpcsGetNoButtonsAndFriendsNoFollowButton) {
  // 100000 is the last NPC id and 100001 the first player id, so the two dialogs test both sides
  // of the boundary.
  BattleScore* npc = make(BattleScore::kLadder, reply(1, 0, 0), 100000);
  EXPECT_FALSE(shown(npc, "_chakan"));
  EXPECT_FALSE(shown(npc, "_tianjia"));
  BattleScore* player = make(BattleScore::kLadder, reply(1, 0, 0), 100001);
  EXPECT_TRUE(shown(player, "_chakan"));
  EXPECT_TRUE(shown(player, "_tianjia"));
  // Status 3 counts as a friend: the look button stays and only the follow button goes.
  FriendsModel::share()->reset(parse(R"([{"player_id": 100001, "status": 3, "mdate": 5}])"));
  BattleScore* fan = make(BattleScore::kLadder, reply(1, 0, 0), 100001);
  EXPECT_TRUE(shown(fan, "_chakan"));
  EXPECT_FALSE(shown(fan, "_tianjia"));
}

// Each battle type takes the opponent from its own source, even when another one is filled in.
TEST_F(BattleScoreTest, TheOpponentComesFromTheScriptTheReplyOrTheRecordByType) {
  RobPlayer record(parse(R"({"roleName": "Record Foe", "level": 30, "serverId": 2})"));
  const std::string ambusher = R"(, "targetRole": {"roleId": 100200, "roleName": "Ambusher", "level": 21})";
  // Revenge ignores the record passed in and uses the script's roleName; the ladder uses the
  // record and puts its zone in front, so serverId 2 gives "2区 ".
  EXPECT_EQ(make(BattleScore::kRevenge, reply(1, 0, 0), 100100, record)->opponentName(), "Script Foe");
  EXPECT_EQ(make(BattleScore::kLadder, reply(1, 0, 0), 100100, record)->opponentName(), "2区 Record Foe");
  // An ambush reads the reply's targetRole, which extra places next to fightMsg.
  BattleScore* gank = make(BattleScore::kGank, reply(0, 0, 0, "", ambusher), 100200);
  EXPECT_EQ(text(gank->member("_opponentName")), "Ambusher");
  EXPECT_EQ(text(gank->member("_opponentLevel")), "21");
  EXPECT_TRUE(shown(gank, "_pvpLose"));
  EXPECT_FALSE(shown(gank, "_tipsForPvE"));
  // an ambush reply without its opponent shows no one
  EXPECT_EQ(make(BattleScore::kGank, reply(0, 0, 0), 0)->opponentName(), "");
}

TEST_F(BattleScoreTest, AnOpponentOfAnotherZoneGetsOnlyTheTipAndZoneZeroCountsAsOwn) {
  const std::string away = R"(, "targetRole": {"roleId": 100200, "roleName": "Far", "serverId": 7})";
  BattleScore* far = make(BattleScore::kRandomRob, reply(1, 0, 0, "", away), 100200);
  EXPECT_FALSE(far->checkOnSameServer());
  // Both buttons stop at the zone check (7 against the player's 1), and each adds one tip to the
  // dialog, which makes two.
  far->observeClicked(nullptr);
  far->addFriendClicked(nullptr);
  std::vector<HintDialog*> tips = inTree<HintDialog>(far);
  EXPECT_EQ(tips.size(), 2u);
  // This opponent has no serverId and still counts as one of the player's own zone.
  const std::string near = R"(, "targetRole": {"roleId": 100200, "roleName": "Near"})";
  EXPECT_TRUE(make(BattleScore::kRandomRob, reply(1, 0, 0, "", near), 100200)->checkOnSameServer());
  RobPlayer home(parse(R"({"roleName": "Home", "serverId": 1})"));
  EXPECT_TRUE(make(BattleScore::kLadder, reply(1, 0, 0), 100300, home)->checkOnSameServer());
}

TEST_F(BattleScoreTest, ConfirmLetsTheQueueGoOnAndReplayDropsIt) {
  engine::Node* screen = engine::Stage::shared().running();
  for (bool replay : {false, true}) {
    // Made without the fixture's helper, which would add it to the scene at once; here the queue
    // has to do that.
    BattleScore* score = BattleScore::make(BattleScore::kCampaign, reply(1, 0, 0), -1,
                                           CallbackHelper::create([this] { ++replays; }), RobPlayer());
    BattleLoseConfirmDialogForPve* next = BattleLoseConfirmDialogForPve::make();
    ASSERT_TRUE(score && next);
    // Holding a reference keeps the second dialog alive, so its parent can be checked even if the
    // queue has let go of it.
    engine::Retained<BattleLoseConfirmDialogForPve> kept(next);
    auto* queue = new SequentialUIPlayer(screen, nullptr);
    queue->add(score);
    queue->add(next);
    queue->show(0);
    // The queue needs frames to bring up its first dialog, so the parent is checked only after
    // stepping.
    f.step();
    f.step();
    ASSERT_TRUE(score->parent());
    if (replay)
      score->replayClicked(nullptr);
    else
      score->confirmClicked(nullptr);
    for (int i = 0; i < 4; ++i) f.step();
    // Confirm brings the second dialog on screen; replay leaves it without a parent and calls the
    // replay callback once.
    EXPECT_EQ(kept->parent() != nullptr, !replay) << replay;
    EXPECT_EQ(replays, replay ? 1 : 0);
    // Each round clears up its queue, so the second one starts with nothing left on screen from
    // the first.
    if (replay) {
      SequentialUIPlayer::abort(queue);
    } else {
      kept->onComplete();
      f.step();
      kept->removeFromParent(true);
    }
  }
}
