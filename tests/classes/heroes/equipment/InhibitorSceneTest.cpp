/*
 * Drives the hero equipment screen against scripted replies and follows an action through the
 * request it sends, the player object after the reply and what the screen then shows. The fixture
 * replaces the inherited player with seven heroes, and its helpers take the same path as a user: a
 * position, then the list or the detail, then the request. A reply is scripted before the click
 * that needs it, and frames are stepped before the result is read. The fixture holds its own
 * reference to the screen, so a test can take the screen away while a request is under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "heroes/equipment/EquipDetail.h"
#include "heroes/equipment/EquipImproveResult.h"
#include "heroes/equipment/EquipListUI.h"
#include "heroes/equipment/InhibitorScene.h"
#include "heroes/growth/HeroLevelUpScene.h"
#include "heroes/growth/HeroSkinScene.h"
#include "net/ServletForm.h"
#include "tests/classes/heroes/equipment/EquipScreenFixture.h"

namespace {

constexpr const char* kImproveServlet = "EnhancedEquipmentServlet";

// Heroes at sites 3, 21 and 1, three unplaced at site 0 and one whose site is stored as -1. Hero 3 (site 1) wears
// piece 1 at position 1; pieces 2, 3 and 4 are unworn.
constexpr const char* kHeroes = R"({"role": {"level": 5, "gold": 10000},
  "card": [{"id": 1, "cardId": 500111, "rarity": 1, "level": 1, "fightPos": 3, "modifyType": 1},
           {"id": 2, "cardId": 500211, "rarity": 1, "level": 1, "fightPos": 21, "modifyType": 1},
           {"id": 3, "cardId": 500311, "rarity": 1, "level": 1, "fightPos": 1, "modifyType": 1},
           {"id": 4, "cardId": 500414, "rarity": 4, "level": 9, "fightPos": -1, "modifyType": 1},
           {"id": 5, "cardId": 500511, "rarity": 1, "level": 9, "fightPos": 0, "modifyType": 1},
           {"id": 6, "cardId": 500612, "rarity": 2, "level": 5, "exp": 0, "fightPos": 0, "modifyType": 1},
           {"id": 7, "cardId": 500712, "rarity": 2, "level": 5, "exp": 10, "fightPos": 0, "modifyType": 1}],
  "equip": [{"id": 1, "equipId": 400001, "equipLevel": 3, "cardId": 3, "equipPos": 1, "modifyType": 1},
            {"id": 2, "equipId": 400002, "equipLevel": 1, "cardId": 0, "equipPos": 0, "modifyType": 1},
            {"id": 3, "equipId": 400002, "equipLevel": 5, "cardId": 0, "equipPos": 0, "modifyType": 1},
            {"id": 4, "equipId": 400003, "equipLevel": 2, "cardId": 0, "equipPos": 0, "modifyType": 1}]})";

// A success reply carrying piece 1 at a level.
std::string improvedTo(int level) {
  // Only the level varies: the piece stays on hero 3 at position 1, and the gold is 9000 for any
  // level.
  return R"({"errorCode": {"code": 0}, "role": {"gold": 9000}, "equip": [{"id": 1, "equipId": 400001, "equipLevel": )" +
         std::to_string(level) + R"(, "cardId": 3, "equipPos": 1, "modifyType": 1}]})";
}

struct InhibitorSceneTest : EquipScreenFixture {
  void SetUp() override {
    EquipScreenFixture::SetUp();
    // The inherited SetUp has already loaded its own player; without this, hero 55 and its pieces
    // could stay beside the seven heroes. The new player is in place before the layout is loaded.
    User::Self()->clear();
    load(kHeroes);
    screen = dynamic_cast<InhibitorScene*>(loadCCB(InhibitorScene::kLayout));
    ASSERT_NE(screen.get(), nullptr);
    scene->addChild(screen.get());
    f.step();
  }
  std::vector<int> order() const {
    std::vector<int> uids;
    for (const Card& c : screen->heroList()) uids.push_back(c.id);
    return uids;
  }
  // _selectCard() takes an index, and indexes shift when the list is sorted again, so tests name a
  // hero by uid and convert here. Gives -1 for a hero that is not listed.
  int indexOf(int uid) const {
    const std::vector<int> uids = order();
    for (std::size_t i = 0; i < uids.size(); ++i)
      if (uids[i] == uid) return static_cast<int>(i);
    return -1;
  }
  // Touches the position and chooses the piece from the list that opens.
  void putOn(int slot, int piece) {
    // Slots count from 0 while the positions sent to the server count from 1, so slot 3 is
    // position 4. A failed assertion leaves this helper, but the test goes on.
    screen->equipClicked(screen->positionItem(slot));
    f.step();
    auto* list = dynamic_cast<EquipListUI*>(screen->childByTag(InhibitorScene::kEquipListTag));
    ASSERT_NE(list, nullptr) << "an empty position opens the list";
    screen->equipCellSelectedFromList(User::Self()->getEquipByDBId(piece));
  }
  // Touches the worn position and asks its detail for a continuous improve, until the request is out.
  void improveFromDetail(int slot) {
    screen->equipClicked(screen->positionItem(slot));
    f.step();
    std::vector<EquipDetail*> details;
    // The detail is a child of the screen, not of the scene, so onScene() would miss it.
    for (engine::Node* child : screen->children())
      if (auto* d = dynamic_cast<EquipDetail*>(child)) details.push_back(d);
    ASSERT_EQ(details.size(), 1u);
    // Counted before the click, so the wait also works after earlier requests in the same test.
    const std::size_t before = sent();
    details.front()->rightButtonClicked(nullptr);
    ASSERT_TRUE(f.stepUntil([&] { return sent() > before; }, 5)) << "the detail hands the improve over as it closes";
  }

  // The first child of the scene on top of the stage, as a T.
  template <class T>
  static T* topScreen() {
    // Null when there is no scene, when it is empty or when its first child is of another type.
    engine::Scene* top = engine::Stage::shared().top();
    return top && !top->children().empty() ? dynamic_cast<T*>(top->children().front()) : nullptr;
  }

  // Keeps the screen alive while it is off the scene. Setting it to null gives up this reference.
  engine::Retained<InhibitorScene> screen;
};

}  // namespace

TEST_F(InhibitorSceneTest, SitesFirstInOrderThenTheUnplacedWithSiteZeroBeforeNegative) {
  // Heroes 3, 1 and 2 stand at sites 1, 3 and 21. Of those at site 0, 7 and 6 have rarity 2, with
  // 7 ahead on exp, and 5 follows with rarity 1 despite its level 9. Hero 4 is last because of its
  // site -1, although its rarity is the highest.
  EXPECT_EQ(order(), (std::vector<int>{3, 1, 2, 7, 6, 5, 4}));
  EXPECT_EQ(screen->selectedIndex(), 0);
  EXPECT_EQ(screen->getActiveCard().id, 3);
  EXPECT_EQ(screen->slot(0).id, 1);
  EXPECT_TRUE(screen->slot(3).isNull());
}

TEST_F(InhibitorSceneTest, TheEmptyFourthPositionSendsPositionFour) {
  reply(servlet::kMoveEquipServlet, R"({"errorCode": {"code": 0}})");
  putOn(3, 4);
  ASSERT_EQ(sent(), 1u);
  // rfind with start 0 can match at the beginning alone, so this is a prefix test that lets
  // anything follow the servlet name.
  EXPECT_EQ(http->requests().back().url.rfind("http://zone.test/MoveEquipServlet", 0), 0u);
  // The whole body is compared, including the order of the keys.
  EXPECT_EQ(sentBody(0), servletform::encodeBody(R"(data={"equipId":4,"cardId":3,"pos":4})"));
}

TEST_F(InhibitorSceneTest, ThePutOnKeepsTheHeroChosenByUidAtItsNewPlace) {
  // Hero 5 starts at index 5. Site 2 puts it between hero 3 at site 1 and hero 1 at site 3, so its
  // index becomes 1 while the selection has to stay on uid 5.
  screen->_selectCard(indexOf(5));
  ASSERT_EQ(screen->selectedUid(), 5);
  // The server places hero 5 at site 2 as it puts the piece on: it moves up the list.
  reply(servlet::kMoveEquipServlet, R"({"errorCode": {"code": 0},
    "card": [{"id": 5, "cardId": 500511, "rarity": 1, "level": 9, "fightPos": 2, "modifyType": 1}],
    "equip": [{"id": 2, "equipId": 400002, "equipLevel": 1, "cardId": 5, "equipPos": 2, "modifyType": 1}]})");
  putOn(1, 2);
  f.stepFrames(3);
  EXPECT_EQ(order(), (std::vector<int>{3, 5, 1, 2, 7, 6, 4}));
  EXPECT_EQ(screen->selectedUid(), 5);
  EXPECT_EQ(screen->selectedIndex(), 1);
  EXPECT_EQ(screen->slot(1).id, 2);
  ASSERT_NE(screen->table(), nullptr);
  // The row follows the hero: index 1 means it is scrolled by exactly one cell width.
  EXPECT_FLOAT_EQ(screen->table()->offset().x, -screen->cellSize(screen->table()).width);
}

TEST_F(InhibitorSceneTest, AFailedPutOnShowsTheServersTextOrTheNetworkText) {
  struct Case {
    const char* body;
    std::string shown;
  };
  // A refusal with a text, a refusal without one and a body that is not JSON; the last two fall
  // back to the same local text.
  for (const Case& c : {Case{R"({"errorCode": {"code": 3, "desc": "slot taken"}})", "slot taken"},
                        Case{R"({"errorCode": {"code": 3}})", localizedString("msg_2")},
                        Case{"<html>busy</html>", localizedString("msg_2")}}) {
    // Clears the box of the previous round, as messages() would otherwise return two texts.
    // onScene() returns its own vector, so removing children during the loop is harmless to it.
    for (ErrorDialog* box : onScene<ErrorDialog>()) box->removeFromParent(true);
    reply(servlet::kMoveEquipServlet, c.body);
    putOn(3, 4);
    f.stepFrames(3);
    EXPECT_EQ(messages(), std::vector<std::string>{c.shown}) << c.body;
    EXPECT_EQ(User::Self()->getEquipByDBId(4).cardId, 0);
  }
}

TEST_F(InhibitorSceneTest, TheResultDialogLivesFromTheFirstContinuousImproveUntilAFailure) {
  reply(kImproveServlet, improvedTo(9));
  improveFromDetail(0);
  f.stepFrames(3);
  EquipImproveResult* dialog = screen->resultDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent(), screen.get());
  // This is the piece as it was before the latest improve: 3 now, and 9 after the next success has
  // brought it to 10.
  EXPECT_EQ(screen->beforePiece().equipLevel, 3);
  EXPECT_EQ(screen->slot(0).equipLevel, 9);

  reply(kImproveServlet, improvedTo(10));
  f.stepFor(2.0f);
  dialog->okClicked(nullptr);
  f.stepFrames(3);
  EXPECT_EQ(screen->resultDialog(), dialog) << "a later success replays the open dialog";
  EXPECT_EQ(screen->beforePiece().equipLevel, 9);
  EXPECT_EQ(screen->slot(0).equipLevel, 10);

  // The third reply refuses, which takes the dialog away and puts up a message instead.
  reply(kImproveServlet, R"({"errorCode": {"code": 7, "desc": "no gold"}})");
  f.stepFor(2.0f);
  dialog->contClicked(nullptr);
  f.stepFrames(3);
  EXPECT_EQ(screen->resultDialog(), nullptr);
  EXPECT_EQ(onScene<EquipImproveResult>().size(), 0u);
  EXPECT_NE(messages().size(), 0u);
}

TEST_F(InhibitorSceneTest, AReplyWhileCoveredReachesThePlayerAndShowsOnReturn) {
  // The delay of three frames leaves the request open while the screen is taken off; the six
  // frames below are enough for the answer to arrive.
  reply(kImproveServlet, improvedTo(9), 3);
  improveFromDetail(0);
  screen->removeFromParent(false);  // another screen over this one
  f.stepFrames(6);
  EXPECT_EQ(User::Self()->getEquipByDBId(1).equipLevel, 9);
  // The player has the new level, but a screen that is off the scene opens no dialog. Adding it
  // again refreshes the slot.
  EXPECT_EQ(screen->resultDialog(), nullptr);
  scene->addChild(screen.get());
  f.step();
  EXPECT_EQ(screen->slot(0).equipLevel, 9);
}

TEST_F(InhibitorSceneTest, ALateReplyAfterTheScreenIsGoneStillReachesThePlayer) {
  int updates = 0;
  // A separate node observes the update, because the screen will be gone when the reply comes.
  engine::Retained<engine::Node> listener(engine::Node::create());
  engine::Notifier::shared().observe(listener.get(), notification::kRoleUpdated,
                                     [&](engine::RefCounted*) { ++updates; });
  reply(kImproveServlet, improvedTo(9), 3);
  improveFromDetail(0);
  screen->removeFromParent(true);
  screen = nullptr;  // the model goes with the screen
  f.stepFrames(6);
  EXPECT_EQ(User::Self()->getEquipByDBId(1).equipLevel, 9);
  EXPECT_EQ(User::Self()->gold, 9000);
  // One reply gives exactly one notification, even with no screen left to handle it.
  EXPECT_EQ(updates, 1);
  // The handler refers to the local counter, so it has to be removed before the test returns.
  engine::Notifier::shared().removeAll(listener.get());
}

TEST_F(InhibitorSceneTest, TheLevelUpAndSkinScreensOpenWithTheChosenHero) {
  screen->_selectCard(indexOf(5));
  screen->levelUpClicked(nullptr);
  // Gives the new scene a second of frames to become the top of the stage.
  f.stepFor(1.0f);
  auto* levelUp = topScreen<HeroLevelUpScene>();
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(levelUp->selection().targetUid(), 5);

  // Called on the same screen, now beneath the level-up scene; its choice of hero 5 still holds.
  screen->skinClicked(nullptr);
  f.stepFor(1.0f);
  auto* skins = topScreen<HeroSkinScene>();
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(skins->selectedSkin(), 800501) << "type 5005 wears none: its default skin";
}
