// The tower's pre-battle screen over a loaded tower state, without a server: placing, the start table and
// the borrowed hero.
#include <gtest/gtest.h>

#include "battle/BattleScore.h"
#include "engine/input/Touch.h"
#include "engine/scene/Stage.h"
#include "modes/tower/GADialogue.h"
#include "modes/tower/GAInviteFriendsLayer.h"
#include "modes/tower/GAReadyForBattleLayer.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "net/JsonRequest.h"
#include "net/WebSocketDelegate.h"
#include "runtime/ErrorDialog.h"
#include "runtime/HintDialog.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

// Five own heroes, the fourth dead; friends listed out of "index" order, one of them without HP.
constexpr const char* kTower = R"({
  "towerMsg": [{"status": 0, "curFriend": %CUR%, "score": 0, "recoverhp": 0.1}],
  "formation": [
    {"index": 1, "level": 10, "skinId": 300101, "rarity": 1, "curHP": 100, "maxHP": 100},
    {"index": 2, "level": 10, "skinId": 300201, "rarity": 1, "curHP": 80, "maxHP": 100},
    {"index": 3, "level": 10, "skinId": 300301, "rarity": 2, "curHP": 60, "maxHP": 100},
    {"index": 4, "level": 10, "skinId": 300401, "rarity": 2, "curHP": 0, "maxHP": 100},
    {"index": 5, "level": 10, "skinId": 300501, "rarity": 3, "curHP": 40, "maxHP": 100}],
  "friends": [
    {"index": 7, "roleId": 90002, "roleName": "Borin", "roleLevel": 26, "cardLevel": 22, "skin_id": 800401,
     "cardRarity": 2, "curHP": %HP%, "maxHP": 1900, "friendStatus": 0, "useStatus": 0, "equips": []},
    {"index": 6, "roleId": 90001, "roleName": "Astrid", "roleLevel": 30, "cardLevel": 28, "skin_id": 800301,
     "cardRarity": 3, "curHP": %HP%, "maxHP": 2400, "friendStatus": 1, "useStatus": 0, "equips": []},
    {"index": 8, "roleId": 90003, "roleName": "Cato", "roleLevel": 20, "cardLevel": 20, "skin_id": 800101,
     "cardRarity": 1, "curHP": 0, "maxHP": 1000, "friendStatus": 1, "useStatus": 0, "equips": []},
    {"index": 9, "roleId": 90004, "roleName": "Dara", "roleLevel": 20, "cardLevel": 20, "skin_id": 800101,
     "cardRarity": 1, "curHP": %HP%, "maxHP": 1000, "friendStatus": 2, "useStatus": 0, "equips": []}]})";

// Replaces every occurrence and starts the search afresh each time, so value must not contain mark
// or the loop would never end. %HP% stands in three of the four friends.
std::string replaced(std::string text, const std::string& mark, const std::string& value) {
  for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
  return text;
}

struct GAReadyForBattle : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    start(kSceneSetting);
  }
  // Loads the tower state and opens the screen for a team allowing that many heroes.
  GAReadyForBattleLayer* open(int allowed, int curFriend = 0, int friendHp = 900) {
    // The state is loaded before the scene is pushed, because the screen shows the friend named by
    // curFriend as it is entered.
    GeocentricAdventureScene::loadTowerState(
        parse(replaced(replaced(kTower, "%CUR%", std::to_string(curFriend)), "%HP%", std::to_string(friendHp))));
    engine::Scene* scene = gm->pushSceneWithID(kSceneGAReadyForBattle, kTransitionFadeBack);
    // The layer is expected as the scene's first child; a failed push or another class there gives
    // null, which the tests assert on.
    auto* layer =
        scene && !scene->children().empty() ? dynamic_cast<GAReadyForBattleLayer*>(scene->children().front()) : nullptr;
    if (layer) layer->setInfo(1, 0, 101, allowed);
    f.stepFor(1.0f);
    return layer;
  }
  // position counts from 0 in the hero list, so position 0 is the hero with index 1. Positions
  // from kOwnHeroes up mean the borrowed hero's cell.
  void tap(GAReadyForBattleLayer* layer, int position) {
    GAHeroCell* cell =
        position < GAReadyForBattleLayer::kOwnHeroes ? layer->heroCell(position) : layer->friendHeroCell();
    cell->onClickCheckHero(nullptr);
    f.stepFrames(2);
  }
  // Requests made since the start (each takes the next id).
  static int sent() { return JsonRequest::packet_id; }
  // Ends a drag at a point of the screen.
  static void release(GAReadyForBattleLayer* layer, float x, float y) {
    engine::Retained<engine::Touch> touch(engine::Touch::create(1, engine::Point(x, y)));
    layer->onTouchEnded(touch.get());
  }
  // One digit per site in order, 0 for an empty one: "301020" has hero 3 on site 1, hero 1 on site
  // 3 and hero 2 on site 5. The digits are "index" values, and are readable only while those stay
  // below 10.
  static std::string sites(GAReadyForBattleLayer* layer) {
    std::string out;
    for (const Json::Value& index : layer->formation()) out += std::to_string(index.asInt());
    return out;
  }
  static std::string shownBox() {
    std::vector<ErrorDialog*> boxes = onScreen<ErrorDialog>();
    return boxes.empty() ? std::string() : boxes.back()->message();
  }
};

}  // namespace

// Pressing start ends in a message, the dialog or the request. An empty team and a team of only
// the borrowed hero are turned down. With room left, an own live hero still out also stops it.
// Otherwise the dialog asks when there is someone to borrow, and the request goes out at once when
// there is not. A borrowed hero already placed spares the question only in the case with room, not
// in the full team.
TEST_F(GAReadyForBattle, TheStartTable) {
  texts(R"({"1": {"stringId": "error56", "zh": "e56"}, "2": {"stringId": "error57", "zh": "e57"},
            "3": {"stringId": "error58", "zh": "e58"}})");
  struct Case {
    const char* name;
    int allowed;
    int friendHp;             // 0: nothing to borrow
    bool borrow;              // the stranger, index 7, chosen
    std::vector<int> placed;  // list positions tapped; 5 and above the borrowed cell
    const char* box;          // the message box, or "" for none
    bool uncall;              // the "UncallFriend" dialog
    bool request;             // the fight request sent at once
  } cases[] = {
      {"nothing placed", 3, 900, false, {}, "e56", false, false},
      {"only the borrowed hero", 3, 900, true, {5}, "e57", false, false},
      {"full, nothing to borrow", 2, 0, false, {0, 1}, "", false, true},
      {"full, something to borrow", 2, 900, false, {0, 1}, "", true, false},
      {"full with the borrowed hero", 2, 900, true, {0, 5}, "", true, false},
      {"room, own heroes left, borrowed placed", 3, 900, true, {0, 5}, "e58", false, false},
      {"room, own heroes left", 3, 900, false, {0}, "e58", false, false},
      {"room, every live hero placed, something to borrow", 5, 900, false, {0, 1, 2, 4}, "", true, false},
      {"room, every live hero placed, nothing to borrow", 5, 0, false, {0, 1, 2, 4}, "", false, true},
      {"room, every live hero and the borrowed one placed", 6, 900, true, {0, 1, 2, 4, 5}, "", false, true},
  };
  for (const Case& c : cases) {
    GAReadyForBattleLayer* layer = open(c.allowed, c.borrow ? 7 : 0, c.friendHp);
    ASSERT_NE(layer, nullptr) << c.name;
    // The cases that place every live hero skip position 3, whose hero has no HP.
    for (int p : c.placed) tap(layer, p);
    // Every tap has to have placed a hero, or the outcome would be judged for a different team
    // than the case names.
    ASSERT_EQ(layer->getInSiteCount(), static_cast<int>(c.placed.size())) << c.name;
    // The counter runs on through all cases, so only the difference is compared.
    const int before = sent();
    layer->onClickStartBattle(nullptr);
    f.stepFrames(2);
    // A request meets the closed channel, whose text then shows.
    if (!c.request) EXPECT_EQ(shownBox(), c.box) << c.name;
    EXPECT_EQ(onScreen<GADialogue>().size(), c.uncall ? 1u : 0u) << c.name;
    EXPECT_EQ(sent() - before, c.request ? 1 : 0) << c.name;
    if (c.uncall) {
      // Still counted from before the start click: nothing was sent then, so the one request is
      // the confirm's.
      onScreen<GADialogue>().front()->onClickConfirm(nullptr);
      f.stepFrames(2);
      EXPECT_EQ(sent() - before, 1) << c.name << ": the dialog's confirm sends";
    }
    // Boxes and dialogs left on the screen would be counted in the next case. The pop then takes
    // away this case's screen.
    for (ErrorDialog* box : onScreen<ErrorDialog>()) box->removeFromParent(true);
    for (GADialogue* dialog : onScreen<GADialogue>()) dialog->removeFromParent(true);
    gm->hideActivityIndicator();
    gm->popScene(kTransitionNone);
    f.stepFrames(3);
  }
}

TEST_F(GAReadyForBattle, PlacingByTapAndDragAndTheFormationSent) {
  texts(R"({"1": {"stringId": "error6", "zh": "full"}})");
  GAReadyForBattleLayer* layer = open(3);
  ASSERT_NE(layer, nullptr);
  tap(layer, 3);
  EXPECT_EQ(layer->getInSiteCount(), 0) << "the dead hero stays out";
  layer->onTouchUpInSite(2);
  f.stepFrames(2);
  EXPECT_EQ(layer->getInSiteCount(), 0) << "an empty site does nothing";
  for (int p : {0, 1, 2}) tap(layer, p);
  EXPECT_EQ(sites(layer), "123000");
  // Position 4 is a live hero, but the team allows three.
  tap(layer, 4);
  EXPECT_EQ(onScreen<HintDialog>().size(), 1u) << "error6";
  EXPECT_EQ(layer->getInSiteCount(), 3);
  // Dragging site 1 onto the occupied site 3 exchanges them, onto the empty site 5 moves.
  layer->onDragInSite(1);
  layer->onTouchUpInSite(3);
  f.stepFrames(2);
  EXPECT_EQ(sites(layer), "321000");
  // Ends the drag at a point off the hero row, so the exchange made by the site stays as it is.
  release(layer, 630, 480);
  layer->onDragInSite(2);
  layer->onTouchUpInSite(5);
  release(layer, 630, 480);
  f.stepFrames(2);
  EXPECT_EQ(sites(layer), "301020");
  // Dropped on the hero row, the dragged hero leaves; dropped elsewhere nothing changes.
  layer->onDragInSite(3);
  // No site gets a touch-up here, only the release: 630, 480 lies outside the hero row, while 320,
  // 100 below lies on it.
  release(layer, 630, 480);
  f.stepFrames(2);
  EXPECT_EQ(sites(layer), "301020");
  layer->onDragInSite(5);
  release(layer, 320, 100);
  f.stepFrames(2);
  EXPECT_EQ(sites(layer), "301000");
  // A tap on an occupied site takes its hero out, and tapping a placed hero's cell too.
  layer->onTouchBegan(nullptr);
  layer->onTouchUpInSite(3);
  f.stepFrames(2);
  EXPECT_EQ(sites(layer), "300000");
  tap(layer, 2);
  EXPECT_EQ(sites(layer), "000000");
  EXPECT_EQ(layer->getInSiteCount(), 0);
}

TEST_F(GAReadyForBattle, TheBorrowedHeroIsFoundByItsIndex) {
  GAReadyForBattleLayer* layer = open(3, 6);
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(layer->friendHeroCell()->isVisible()) << "curFriend is shown on entering";
  // friendStatus decides: index 6 has 1 and counts as a friend, while index 7, with 0, is a
  // stranger.
  EXPECT_FALSE(layer->isStranger());
  tap(layer, 5);
  EXPECT_EQ(sites(layer), "600000") << "Astrid, second in the list, has index 6";
  EXPECT_TRUE(layer->checkHasFriendCard());
  // Index 9, with status 2, is counted here although the borrow screen lists it in neither tab.
  EXPECT_EQ(layer->getFriendHeroCanUseCount(), 3) << "all but the one without HP";
  EXPECT_EQ(layer->getUserHeroAliveCount(), 4);
}

TEST_F(GAReadyForBattle, TheBorrowScreenListsByStatusAndHandsTheIndexOver) {
  GAReadyForBattleLayer* layer = open(3);
  ASSERT_NE(layer, nullptr);
  layer->onClickCheckFriends(nullptr);
  f.stepFor(1.0f);
  ASSERT_EQ(topTag(), kSceneGAInviteFriends);
  std::vector<GAInviteFriendsLayer*> borrow = onScreen<GAInviteFriendsLayer>();
  ASSERT_EQ(borrow.size(), 1u);
  // Index 8 is a friend too but has no HP, and index 9 has status 2, so one row is left in each
  // list.
  EXPECT_EQ(borrow[0]->friendIndexes(), std::vector<int>{6});
  EXPECT_EQ(borrow[0]->strangerIndexes(), std::vector<int>{7});
  // The strangers' table is already filled before its tab is pressed.
  ASSERT_EQ(borrow[0]->randomFriendTable()->cellCount(), 1);
  borrow[0]->onClickRandomFriendButton(nullptr);
  borrow[0]->pick(7);
  GADialogue* call = nullptr;
  // The dialog is a child of the borrow layer itself; if there were several, the last would be
  // taken.
  for (engine::Node* child : borrow[0]->children())
    if (auto* dialog = dynamic_cast<GADialogue*>(child)) call = dialog;
  ASSERT_NE(call, nullptr) << "CallFriend";
  call->onClickConfirm(nullptr);
  f.stepFor(1.0f);
  EXPECT_EQ(topTag(), kSceneGAReadyForBattle);
  EXPECT_TRUE(layer->friendHeroCell()->isVisible());
  EXPECT_TRUE(layer->isStranger());
}

TEST_F(GAReadyForBattle, TheTowerScreenHearsHpOnlyForWinStatesOneAndThree) {
  EXPECT_EQ(GAReadyForBattleLayer::endTimeline(1), "+hp");
  EXPECT_EQ(GAReadyForBattleLayer::endTimeline(3), "-hp");
  EXPECT_EQ(GAReadyForBattleLayer::endTimeline(2), "");
  EXPECT_EQ(GAReadyForBattleLayer::endTimeline(0), "");
}

TEST_F(GAReadyForBattle, AnEmptyFriendsTabShowsItsMarkOnlyThereAndCloseKeepsTheChoice) {
  // Friend HP 0 empties both lists, leaving the tab as the only thing that can decide about the
  // mark.
  GAReadyForBattleLayer* layer = open(3, 0, 0);
  ASSERT_NE(layer, nullptr);
  layer->onClickCheckFriends(nullptr);
  f.stepFor(1.0f);
  std::vector<GAInviteFriendsLayer*> borrow = onScreen<GAInviteFriendsLayer>();
  ASSERT_EQ(borrow.size(), 1u);
  EXPECT_TRUE(borrow[0]->friendIndexes().empty());
  EXPECT_TRUE(borrow[0]->strangerIndexes().empty()) << "no HP, no row";
  engine::Node* empty = borrow[0]->childByTag(50);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisible());
  borrow[0]->onClickRandomFriendButton(nullptr);
  EXPECT_FALSE(empty->isVisible());
  borrow[0]->onClickUserFriendButton(nullptr);
  EXPECT_TRUE(empty->isVisible());
  borrow[0]->onClickClose(nullptr);
  f.stepFor(1.0f);
  EXPECT_EQ(topTag(), kSceneGAReadyForBattle);
  // Nothing was picked and curFriend was 0, so the borrowed cell stays hidden.
  EXPECT_FALSE(layer->friendHeroCell()->isVisible());
}

TEST_F(GAReadyForBattle, ARefusedFollowShowsItsTextAndKeepsTheStranger) {
  GAReadyForBattleLayer* layer = open(3, 7);
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(layer->isStranger());
  engine::Stage::shared().push(engine::Scene::create());  // the battle
  f.stepFor(1.0f);
  layer->onBattleEnd(1);
  GADialogue* invite = nullptr;
  // The end queue shows its items one after another. Each round waits a second and confirms a
  // score if one is up, until the dialog appears; six rounds without it leave invite null for the
  // assert.
  for (int shown = 0; shown < 6 && !invite; ++shown) {
    f.stepFor(1.0f);
    // A copy, because confirming a score can change the scene's children while the loop runs over
    // them.
    const std::vector<engine::Node*> shownNow(layer->parent()->children().begin(), layer->parent()->children().end());
    for (engine::Node* child : shownNow) {
      if (auto* dialog = dynamic_cast<GADialogue*>(child)) invite = dialog;
      if (auto* score = dynamic_cast<BattleScore*>(child)) score->confirmClicked(nullptr);
    }
  }
  ASSERT_NE(invite, nullptr) << "the follow question ends the queue";
  engine::Retained<GAReadyForBattleLayer> keep(layer);  // its answer closes the screen
  invite->onClickConfirm(nullptr);
  f.stepFor(1.0f);
  EXPECT_TRUE(layer->isStranger()) << "the closed channel refused it";
  EXPECT_FALSE(gm->isIndicatorActived());
  EXPECT_EQ(topTag(), kSceneSetting) << "the queue's end closed the screen";
}
