// What a stop on the explore map does with the tile's objects and the step reply: walking on by itself, the
// inconsistent replies that end the map, battles and what follows them, the end of the map and where it leads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleLoseConfirmDialogForPve.h"
#include "battle/BattleScene.h"
#include "battle/BattleScore.h"
#include "data/DialogPrototype.h"
#include "data/PveAllPrototype.h"
#include "modes/arena/GankConfirm.h"
#include "modes/explore/ExploreCompletion.h"
#include "modes/maps/RegionMapScene.h"
#include "net/ServletForm.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/PvEDialogLayer.h"
#include "tests/classes/modes/explore/ExploreFixture.h"

using L = PvEMapLocation;

namespace {

// kGold, kItem and kFight each carry the part of a step reply that one kind of tile needs. kItem
// lists a single entry with num 2, so it brings up one dialog and not two. kFight is a lost
// battle, isWin 0.
const char* const kGold = R"({"errorCode":{"code":0,"desc":""},"drop":{"gold":50}})";
const char* const kItem = R"({"errorCode":{"code":0,"desc":""},"drop":{"drop":[{"id":100001,"num":2}]}})";
const char* const kFight = R"({"errorCode":{"code":0,"desc":""},"fightMsg":{"isWin":0,"reason":1}})";

// Looks at direct children only and returns the first match, or null. Dialogs and battle results
// hang beside the explore scene, so the tests pass scene->parent() and not the scene itself.
template <class T>
T* childOf(engine::Node* parent) {
  for (engine::Node* child : parent->children())
    if (auto* t = dynamic_cast<T*>(child)) return t;
  return nullptr;
}

// The returned pointers are a snapshot, so a caller can confirm the dialogs in a loop while the
// parent's own child list changes.
std::vector<ConfirmDialog*> dialogsOn(engine::Node* parent) {
  std::vector<ConfirmDialog*> found;
  for (engine::Node* child : parent->children())
    if (auto* d = dynamic_cast<ConfirmDialog*>(child)) found.push_back(d);
  return found;
}

struct ExploreStopsTest : explore_test::ExploreFixture {
  // Closes the result dialog, then the defeat tips with cancel (go on) or confirm.
  void closeResults(ExploreScene* scene, bool goOn);
};

// The two dialogs come one after the other: confirming the score brings up the defeat tips. An
// ASSERT that fails here leaves only this helper, and the calling test runs on to its own checks.
void ExploreStopsTest::closeResults(ExploreScene* scene, bool goOn) {
  ASSERT_TRUE(f.stepUntil([&] { return childOf<BattleScore>(scene->parent()) != nullptr; }, 2));
  childOf<BattleScore>(scene->parent())->confirmClicked(nullptr);
  ASSERT_TRUE(f.stepUntil([&] { return childOf<BattleLoseConfirmDialogForPve>(scene->parent()) != nullptr; }, 2));
  auto* tips = childOf<BattleLoseConfirmDialogForPve>(scene->parent());
  if (goOn) {
    tips->cancelClicked(nullptr, 0);
  } else {
    tips->confirmClicked(nullptr, 0);
  }
  // Gives the answer time to take effect, either a new step request or the player's return, before
  // the caller counts steps or reads the position.
  f.stepFor(1.0f);
}

}  // namespace

// Two stops in a row: the gold one sends the next step with no input, the item one leaves the
// arrows and the go button to the player. The step count tells the two apart, 2 after the gold and
// still 2 after the item.
TEST_F(ExploreStopsTest, GoldWalksOnByItselfAnItemWaitsForTheDirection) {
  ExploreScene* scene = open(8, 0);
  f.stepFrames(2);
  reply(kGold);
  scene->goClicked();
  f.stepFor(0.3f);
  EXPECT_EQ(scene->getPlayerLocation(), L(2, 1));
  EXPECT_EQ(steps(), 1u) << "the walk goes on only after 0.2 s";
  // Must be scripted inside the 0.2 s pause, because the second request goes out by itself when
  // the pause ends.
  reply(kItem);
  f.stepFor(0.3f);
  EXPECT_EQ(steps(), 2u);
  f.stepFor(0.5f);
  EXPECT_EQ(scene->getPlayerLocation(), L(3, 1));
  std::vector<ConfirmDialog*> shown = dialogsOn(scene->parent());
  ASSERT_EQ(shown.size(), 1u) << "one dialog per dropped item";
  shown[0]->confirmClicked(nullptr, 0);
  f.stepFor(0.5f);
  EXPECT_EQ(steps(), 2u) << "after the item dialogs the player chooses";
  EXPECT_TRUE(scene->arrow("Right")->isVisible());
  EXPECT_TRUE(scene->hudLayer()->button("_goButton")->isEnabled());
}

// In each case `from` is the instance the player stands on and so picks the object the walk meets,
// while `body` leaves out what that object needs. From 13, for example, the walk meets the
// monster, and a reply without fightMsg gives "map broken(4)". A fightMsg without isWin gives "map
// broken(5)" for both reasons tried.
TEST_F(ExploreStopsTest, InconsistentRepliesEndTheMap) {
  struct Case {
    int from;
    const char* body;
    const char* message;
  } cases[] = {
      {11, R"({"errorCode":{"code":0,"desc":""}})", "map broken(2)"},
      {12, R"({"errorCode":{"code":0,"desc":""},"drop":{"gold":0}})", "map broken(3)"},
      {13, R"({"errorCode":{"code":0,"desc":""}})", "map broken(4)"},
      {1, R"({"errorCode":{"code":0,"desc":""},"fightMsg":{"reason":1}})", "map broken(5)"},
      {1, R"({"errorCode":{"code":0,"desc":""},"fightMsg":{"reason":3}})", "map broken(5)"},
  };
  for (const Case& c : cases) {
    ExploreScene* scene = open(8, c.from);
    f.stepFrames(2);
    reply(c.body);
    scene->goClicked();
    f.stepFor(0.5f);
    ErrorDialog* box = messageBox(scene);
    ASSERT_NE(box, nullptr) << c.message;
    EXPECT_EQ(box->message(), c.message);
    // A broken map can't be walked on: closing the message leaves it for the main menu.
    box->confirmClicked(nullptr, 0);
    f.stepFor(1.0f);
    EXPECT_EQ(topTag(), kSceneMainMenu) << c.message;
  }
}

// Instance 11 is on (4, 1) and 12 on (4, 3), with a fork between them at (4, 2) that holds no
// object. The first click therefore ends at the fork, and the second covers the rest of the way to
// a tile with no way on.
TEST_F(ExploreStopsTest, ATileWithoutExitsThatIsNotTheEnd) {
  ExploreScene* scene = open(7, 11);
  f.stepFrames(2);
  reply(kItem);
  scene->arrowDownClicked();
  f.stepFor(1.0f);
  EXPECT_EQ(scene->getPlayerLocation(), L(4, 2)) << "the bare fork";
  scene->arrowDownClicked();
  f.stepFor(1.0f);
  // The item dialogs have to be closed first, since the choice of a direction, and with it the
  // missing exits, comes up only after them.
  for (ConfirmDialog* d : dialogsOn(scene->parent())) d->confirmClicked(nullptr, 0);
  f.stepFor(0.5f);
  ASSERT_NE(messageBox(scene), nullptr);
  EXPECT_EQ(messageBox(scene)->message(), "map broken(6)");
}

// The stage row is keyed by map and instance, here 8 and 1, the monster met from instance 13. It
// has to be in the table before the walk, because its sceneId names the layout the battle opens
// with.
TEST_F(ExploreStopsTest, AMonsterStartsTheBattleOfTheReplyOnTheStagesLayout) {
  PveAllPrototype stage;
  stage.id = PveAllPrototype::calcId(8, 1);
  stage.sceneId = "BattleScene_Meadow";
  DBTableBase<PveAllPrototype, int>::addData(stage.id, stage);
  ExploreScene* scene = open(8, 13);
  f.stepFrames(2);
  reply(kFight);
  scene->goClicked();
  f.stepFor(0.5f);
  EXPECT_EQ(topTag(), kSceneBattle);
  EXPECT_EQ(BattleScene::sceneCCB(), "BattleScene_Meadow");
  EXPECT_EQ(BattleScene::battleRuntimeData()["reason"].asInt(), 1);
  EXPECT_FALSE(BattleScene::replaying());

  // Lost, and the player goes on from the defeat tips: after the dialogs the step goes out again as type 5.
  reply(R"({"errorCode":{"code":0,"desc":""}})");
  // Reports the defeat directly instead of playing the battle out. The reply to the repeated step
  // is scripted before this, as that request goes out while closeResults runs.
  scene->OnBattleEnd(false);
  EXPECT_FALSE(scene->continuesAfterDefeat());
  closeResults(scene, true);
  EXPECT_EQ(steps(), 2u);
  // The request body is form-encoded, so the text looked for must be encoded the same way or it
  // would not be found.
  EXPECT_NE(lastBody().find(servletform::encodeValue(R"("type":5)")), std::string::npos);
  EXPECT_TRUE(scene->isConsumed(scene->getObjectsAtLocation({5, 1})[0].node.get())) << "used up after going on";
}

// The counterpart of going on: confirming the tips sends no second step, so no second reply is
// scripted. Instance 13 lies on (4, 1), and the player returns there from the monster on (5, 1).
TEST_F(ExploreStopsTest, ALostBattleWithoutGoingOnPutsThePlayerBack) {
  ExploreScene* scene = open(8, 13);
  f.stepFrames(2);
  reply(kFight);
  scene->goClicked();
  f.stepFor(0.5f);
  scene->OnBattleEnd(false);
  closeResults(scene, false);
  EXPECT_EQ(steps(), 1u);
  EXPECT_EQ(scene->getPlayerLocation(), L(4, 1)) << "back on the last stop";
}

TEST_F(ExploreStopsTest, TheOpeningMapPlaysItsPackagedBattle) {
  ExploreScene* scene = open(100, 13);
  f.stepFrames(2);
  reply(kFight);
  scene->goClicked();
  f.stepFor(0.5f);
  EXPECT_EQ(topTag(), kSceneBattle);
  EXPECT_EQ(BattleScene::sceneCCB(), "BattleScene_Boss");
  // kFight has no fightRole, so finding that member proves the reply was not what the battle was
  // given.
  EXPECT_TRUE(BattleScene::battleRuntimeData().isMember("fightRole")) << "battleshow.json, not the reply";
}

// The rate is a whole percentage cut down, not rounded: 7 wins of 8 are 87.5 and give 87. No
// battles at all give 0 instead of a division by zero.
TEST(ExploreCompletion, WinRateAndWhereAMapReturns) {
  EXPECT_EQ(ExploreCompletion::winRate(7, 1), 87);
  EXPECT_EQ(ExploreCompletion::winRate(0, 0), 0);
  EXPECT_EQ(ExploreCompletion::winRate(1, 2), 33);
  for (int map : {101, 103, 105}) EXPECT_TRUE(ExploreCompletion::returnsToHub(map)) << map;
  // Map 100 is false here and yet ends on the main menu in the test below, so this answer alone
  // does not decide where a map leads. 199 shows that an odd number is not enough either.
  for (int map : {100, 106, 199, 2190}) EXPECT_FALSE(ExploreCompletion::returnsToHub(map)) << map;
}

// Maps 8 and 106 both end on kSceneWorldMap, so the scene tag cannot tell them apart; the
// regionMap column does, by looking for a RegionMapScene on the screen.
TEST_F(ExploreStopsTest, TheEndShowsTheCompletionThenLeavesByTheMapsKind) {
  struct Case {
    int map;
    int scene;
    bool regionMap;
  } cases[] = {{8, kSceneWorldMap, false}, {100, kSceneMainMenu, false}, {106, kSceneWorldMap, true}};
  map(106, 5);
  for (const Case& c : cases) {
    ExploreScene* scene = open(c.map, 2);
    f.stepFrames(2);
    reply(R"({"errorCode":{"code":0,"desc":""},"starPoint":2,"drop":{"gold":10,"exp":20}})");
    scene->goClicked();
    f.stepFor(3.0f);
    std::vector<ConfirmDialog*> shown = dialogsOn(scene->parent());
    // The gold and exp are part of the completion dialog. The drop has no item list, so no item
    // dialog may join it.
    ASSERT_EQ(shown.size(), 1u) << c.map;
    shown[0]->confirmClicked(nullptr, 0);
    f.stepFor(1.0f);
    EXPECT_EQ(topTag(), c.scene) << c.map;
    EXPECT_EQ(!onScreen<RegionMapScene>().empty(), c.regionMap) << c.map;
  }
}

// Reason 3 with a targetRole makes the stop an ambush: the battle waits until the player confirms
// the opponent.
TEST_F(ExploreStopsTest, AnAmbushShowsItsOpponentBeforeTheBattle) {
  ExploreScene* scene = open(8, 1);
  f.stepFrames(2);
  reply(R"({"errorCode":{"code":0,"desc":""},"fightMsg":{"isWin":1,"reason":3},
            "targetRole":{"roleId":7,"roleName":"Raider","serverId":2,"level":9,"cards":{}}})");
  scene->goClicked();
  ASSERT_TRUE(f.stepUntil([&] { return childOf<GankConfirm>(scene->parent()) != nullptr; }, 2));
  GankConfirm* confirm = childOf<GankConfirm>(scene->parent());
  // The dialog is already a child of the parent while still hidden, so finding it is not enough
  // and its visibility is waited for separately.
  ASSERT_TRUE(f.stepUntil([&] { return confirm->isVisible(); }, 3)) << "shown once the event has played";
  EXPECT_NE(topTag(), kSceneBattle);
  confirm->confirmClicked(nullptr);
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneBattle; }, 2));
  // The shown name is put together from the reply's serverId and roleName: 2 and Raider.
  EXPECT_EQ(BattleScene::targetRoleName(), "2区 Raider");
  EXPECT_EQ(BattleScene::targetRoleLv(), 9);
}

// The tile at (5, 1) on map 7 holds a Dialog_PreBattle beside its monster. Row 1 has to be in the
// table before the walk for the story to have a text.
TEST_F(ExploreStopsTest, TheStoryBeforeABattleComesFirstAndOnce) {
  rapidjson::Document doc;
  doc.Parse(R"({"iD": 1, "iconRight": 0, "nextID": 0, "npcType": 1, "npcIcon": "Dialog_ardan01", "npcName": "Ardan",
                "text": "Stay close."})");
  if (auto row = DialogPrototype::createByJson(doc)) DBTableBase<DialogPrototype, int>::addData(1, *row);
  ExploreScene* scene = open(7, 11);
  f.stepFrames(2);
  reply(kFight);
  scene->arrowRightClicked();
  ASSERT_TRUE(f.stepUntil([&] { return childOf<PvEDialogLayer>(scene->parent()) != nullptr; }, 2));
  EXPECT_NE(topTag(), kSceneBattle) << "the battle waits for the story";
  EXPECT_EQ(scene->seenPreBattleDialogs().count(1), 1u);
  // Ends the story without tapping through it; this is what releases the battle held back until
  // now.
  childOf<PvEDialogLayer>(scene->parent())->end();
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneBattle; }, 2));
  EXPECT_EQ(childOf<PvEDialogLayer>(scene->parent()), nullptr);
}
