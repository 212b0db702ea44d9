// The equipment screen and its dialogs against the local server's demo world over loopback: each action changes
// the server's state and, through the reply, the player object.
#include <gtest/gtest.h>

#include <json/json.h>

#include <vector>

#include "base/LoadCCB.h"
#include "base/NodeUtil.h"
#include "data/Card.h"
#include "data/EquipCombinePrototype.h"
#include "data/EquipPrototype.h"
#include "data/FormulaCombinePrototype.h"
#include "data/ItemPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/ui/ListCell.h"
#include "heroes/bag/SellConfirmDialog.h"
#include "heroes/equipment/EquipChangeUser.h"
#include "heroes/equipment/EquipChangeUserItem.h"
#include "heroes/equipment/EquipCombineCell.h"
#include "heroes/equipment/EquipCombineLayer.h"
#include "heroes/equipment/EquipDetail.h"
#include "heroes/equipment/EquipImproveResult.h"
#include "heroes/equipment/EquipMainScene.h"
#include "heroes/equipment/EquipModel.h"
#include "heroes/equipment/SwapEquipTable.h"
#include "heroes/equipment/SwapEquipTableCell.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/battle/PackageTables.h"
#include "tests/classes/heroes/DemoServerFixture.h"

namespace {

// The screen talks to a running server, so a test waits until the player object has changed and
// then compares it with the server's own record through serverPiece() and serverGold().
struct EquipScreenRoad : DemoServerFixture {
  void SetUp() override {
    DemoServerFixture::SetUp();
    const std::string source = VALEMOOR_SOURCE_DIR;
    // The tables are filled before the layout is loaded, so the screen is built over complete
    // data. A failed assertion here ends SetUp, and the test body is then not run.
    ASSERT_TRUE(battle_testing::fillPackageTable<EquipPrototype>(source, "equip.json"));
    ASSERT_TRUE(battle_testing::fillPackageTable<EquipCombinePrototype>(source, "equip_combine.json"));
    ASSERT_TRUE(battle_testing::fillPackageTable<FormulaCombinePrototype>(source, "formula_combine.json"));
    ASSERT_TRUE(battle_testing::fillPackageTable<ItemPrototype>(source, "item.json"));
    ASSERT_TRUE(battle_testing::fillPackageTable<RoleExpPrototype>(source, "role_exp.json"));
    WorldParPrototype::shared().maxequiplv = 20;  // the zone's world parameter
    EquipMainScene::_viewName = EquipMainScene::kImproveView;
    screen = dynamic_cast<EquipMainScene*>(loadCCB(EquipMainScene::kLayout));
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    f.step();
  }
  // The first node of a kind under the running scene that meets the condition.
  template <class T>
  T* find(const std::function<bool(T*)>& condition = [](T*) { return true; }) {
    T* found = nullptr;
    forEachInTree(scene, [&](engine::Node* n) {
      auto* t = dynamic_cast<T*>(n);
      // The walk goes on after a match, so the test of found is what keeps the first match instead
      // of the last. The cast is tested before the condition, which may therefore use its argument
      // freely.
      if (!found && t && condition(t)) found = t;
    });
    return found;
  }
  // Takes the first detail in the tree, so an older one that is still open could be returned in
  // place of the new one. Null when no detail opened.
  EquipDetail* openDetail(int piece) {
    screen->iconInImproveClicked(piece);
    f.stepFrames(2);
    return find<EquipDetail>();
  }
  bool idle() {
    return waitUntil([&] { return !screen->isBusy(); });
  }
  // Waits for two things: the reply has reached the player object, and the screen is free for the
  // next click. The level has to match exactly; a piece that jumps past it fails the wait.
  bool hasLevel(int piece, int level) {
    return waitUntil([&] { return User::Self()->getEquipByDBId(piece).equipLevel == level && !screen->isBusy(); });
  }
  // The screen's copy of a piece; null when its list lacks it.
  const Equip* listed(int id) const {
    // The result is an address inside the list, so ask again after a reply instead of keeping it.
    for (const Equip& e : screen->equipList())
      if (e.id == id) return &e;
    return nullptr;
  }
  // A plain pointer: the scene holds the screen as its child.
  EquipMainScene* screen = nullptr;
};

}  // namespace

// Piece 3 reaches 9 through one continuous improve. Piece 1 goes to 4 from the detail, to 5 from
// the result dialog's OK button and then to 9 from its continuous button, which covers both
// starting points and both modes.
TEST_F(EquipScreenRoad, ImproveContinuouslyThenOnceAndAgainFromTheResultDialog) {
  EquipDetail* detail = openDetail(3);
  ASSERT_NE(detail, nullptr);
  detail->rightButtonClicked(nullptr);  // "cont-improve3"
  ASSERT_TRUE(hasLevel(3, 9)) << "up to the role level's cap";
  EXPECT_EQ(serverPiece(3)["equipLevel"].asInt(), 9);
  EquipImproveResult* result = screen->resultDialog();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->continuous());
  EXPECT_EQ(result->after().equipLevel, 9);
  f.stepFor(2.0f);
  result->backClicked(nullptr);
  // The dialog is gone after these frames, so the null check has to follow them.
  f.stepFrames(2);
  EXPECT_EQ(screen->resultDialog(), nullptr);

  detail = openDetail(1);
  ASSERT_NE(detail, nullptr);
  detail->leftButtonClicked(nullptr);  // "improve1"
  ASSERT_TRUE(hasLevel(1, 4));
  result = screen->resultDialog();
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->continuous());
  f.stepFor(2.0f);
  result->okClicked(nullptr);  // "inside1"
  ASSERT_TRUE(hasLevel(1, 5));
  // The second improve reuses the open dialog instead of making another, so the pointer is still
  // good for the next click.
  EXPECT_EQ(screen->resultDialog(), result);
  EXPECT_EQ(result->after().equipLevel, 5);
  result->contClicked(nullptr);  // "cont-inside1"
  ASSERT_TRUE(hasLevel(1, 9));
  EXPECT_TRUE(result->continuous());
  EXPECT_EQ(serverPiece(1)["equipLevel"].asInt(), 9);
  EXPECT_EQ(User::Self()->gold, serverGold());
  // The screen keeps its own list beside the player object, so the new level is checked in both.
  ASSERT_NE(listed(1), nullptr);
  EXPECT_EQ(listed(1)->equipLevel, 9);
}

TEST_F(EquipScreenRoad, SellThroughTheDetailAndItsConfirmation) {
  const int goldBefore = User::Self()->gold;
  EquipDetail* detail = openDetail(11);
  ASSERT_NE(detail, nullptr);
  detail->sellClicked(nullptr);
  // The confirmation is in the tree as soon as sellClicked returns; no frame is needed in between.
  SellConfirmDialog* confirm = find<SellConfirmDialog>();
  ASSERT_NE(confirm, nullptr);
  confirm->confirmClicked(nullptr);
  // An id the player no longer has gives a null piece, which is how the removal is seen. The reply
  // is what removes it, so by then the server has finished the sale and can be asked.
  ASSERT_TRUE(waitUntil([] { return User::Self()->getEquipByDBId(11).isNull(); }));
  EXPECT_TRUE(serverPiece(11).isNull());
  EXPECT_GT(User::Self()->gold, goldBefore);
  EXPECT_EQ(User::Self()->gold, serverGold());
  f.stepFrames(2);
  EXPECT_EQ(find<EquipDetail>(), nullptr) << "a sale closes the detail";
  EXPECT_EQ(listed(11), nullptr);
}

TEST_F(EquipScreenRoad, PutOnThroughTheChooseWearerDialogThenTakeOffThroughTheDetail) {
  EquipDetail* detail = openDetail(13);
  ASSERT_NE(detail, nullptr);
  // One button serves both directions: for an unworn piece it opens the list of heroes, for a worn
  // one it takes the piece off.
  detail->takeOffClicked(nullptr);  // unworn: choose the wearer
  f.stepFrames(2);
  ASSERT_NE(find<EquipChangeUser>(), nullptr);
  // The dialog has an item for more than one possible wearer, so the item is picked by the hero's
  // uid and not by its place.
  EquipChangeUserItem* hero = find<EquipChangeUserItem>([](EquipChangeUserItem* i) { return i->hero().id == 1; });
  ASSERT_NE(hero, nullptr);
  hero->useClicked(nullptr);
  ASSERT_TRUE(waitUntil([] { return User::Self()->getEquipByDBId(13).cardId == 1; }));
  EXPECT_EQ(serverPiece(13)["cardId"].asInt(), 1);
  EXPECT_EQ(serverPiece(13)["equipPos"].asInt(), 3) << "hero 1 wears positions 1 and 2";
  f.stepFrames(2);
  EXPECT_EQ(find<EquipChangeUser>(), nullptr);
  ASSERT_NE(listed(13), nullptr);
  EXPECT_EQ(listed(13)->cardId, 1);

  // The detail stayed open through the put-on, so the same object now takes the other branch.
  detail->takeOffClicked(nullptr);  // worn: taken off
  ASSERT_TRUE(waitUntil([] { return User::Self()->getEquipByDBId(13).cardId == 0; }));
  EXPECT_EQ(serverPiece(13)["cardId"].asInt(), 0);
}

TEST_F(EquipScreenRoad, SwapTwoHeroesSetsThroughTheSwapDialog) {
  SwapEquipTable* table = SwapEquipTable::make(User::Self()->getCardByUID(1));
  ASSERT_NE(table, nullptr);
  scene->addChild(table);
  table->show();
  f.stepFrames(2);
  ASSERT_FALSE(table->candidates().empty());
  // Copied before the click, because a successful swap closes the table. The first cell found is
  // taken to be the row of this first candidate, and the checks at the end rest on that.
  const int other = table->candidates().front().id;
  SwapEquipTableCell* cell = find<SwapEquipTableCell>();
  ASSERT_NE(cell, nullptr);
  cell->useClicked(nullptr);
  // Waits for any change of wearer and compares the uid afterwards, so a swap with the wrong hero
  // shows as a wrong number and not as a timeout.
  ASSERT_TRUE(waitUntil([] { return User::Self()->getEquipByDBId(1).cardId != 1; }));
  EXPECT_EQ(User::Self()->getEquipByDBId(1).cardId, other);
  EXPECT_EQ(serverPiece(1)["cardId"].asInt(), other);
}

TEST_F(EquipScreenRoad, CombineShowsTheAnimationThenTheNewPieceWhichImprovesContinuously) {
  const int goldBefore = User::Self()->gold;
  screen->setView(EquipMainScene::kCombineView);
  ASSERT_EQ(screen->grid()->cellCount(), 1);
  engine::ListCell* cell = screen->grid()->cellAtIndex(0);
  ASSERT_NE(cell, nullptr);
  // Calls the grid's touch handler directly with the cell, in place of a simulated touch.
  screen->touched(screen->grid(), cell);
  f.stepFrames(2);
  EquipCombineLayer* panel = find<EquipCombineLayer>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getSelectedUserEquips(), (std::vector<int>{11, 13})) << "the two lowest levels";
  panel->okClicked(nullptr);
  // The loss of piece 11 marks the arrival of the reply. The animation starts from there, so the
  // busy check has to come before the wait for idle.
  ASSERT_TRUE(waitUntil([] { return User::Self()->getEquipByDBId(11).isNull(); }));
  EXPECT_TRUE(screen->isBusy()) << "while the animation plays";
  EquipDetail* detail = find<EquipDetail>();
  ASSERT_NE(detail, nullptr);
  // The detail of the new piece already exists during the animation but is hidden. find() still
  // sees it, as it does not look at visibility.
  EXPECT_FALSE(detail->isVisible());
  ASSERT_TRUE(idle());
  EXPECT_TRUE(detail->isVisible());
  // The id of the new piece is not known beforehand, so it is read from the detail's model and
  // then used to ask the server.
  const int made = detail->model()->getEquip().id;
  EXPECT_EQ(detail->model()->getEquip().equipId, 400004);
  EXPECT_EQ(serverPiece(made)["equipId"].asInt(), 400004);
  EXPECT_TRUE(serverPiece(13).isNull());
  EXPECT_TRUE(User::Self()->getEquipByDBId(13).isNull());
  EXPECT_EQ(User::Self()->getItemByProtoID(200004).itemNum, 0);
  EXPECT_EQ(User::Self()->gold, goldBefore - 500);
  EXPECT_EQ(User::Self()->gold, serverGold());

  // On this detail the left button improves continuously. On a detail opened from the improve view
  // the left button improves once and the right one continuously.
  detail->leftButtonClicked(nullptr);  // continuous improve through the model
  ASSERT_TRUE(waitUntil([&] { return screen->resultDialog() != nullptr; }));
  EXPECT_TRUE(screen->resultDialog()->continuous());
  // The final level is left open: it has to be above 1 and the same on both sides.
  EXPECT_GT(serverPiece(made)["equipLevel"].asInt(), 1);
  EXPECT_EQ(User::Self()->getEquipByDBId(made).equipLevel, serverPiece(made)["equipLevel"].asInt());
}

TEST_F(EquipScreenRoad, EveryTransferFaultOfAnImprovementEndsCleanly) {
  road_faults::Road road;
  road.route = devserver::Match::servlet("EnhancedEquipmentServlet");
  // Starts one improvement. An assertion that fails in here leaves the lambda, not the test.
  road.post = [&] {
    EquipDetail* detail = openDetail(1);
    ASSERT_NE(detail, nullptr);
    detail->leftButtonClicked(nullptr);  // "improve1"
  };
  // Closes whatever the attempt left open, so that the next openDetail() does not find an old
  // detail. Either dialog may be missing, hence the null checks, and the flag passed in is not
  // used.
  road.after = [&](bool) {
    if (EquipImproveResult* result = screen->resultDialog()) result->backClicked(nullptr);
    if (EquipDetail* detail = find<EquipDetail>()) detail->closeClicked(nullptr);
    f.stepFrames(2);
  };
  road.role = kDemoRole;
  road_faults::run(f, *server, road);
  // No fixed level is expected, since it depends on which attempts reached the server. What counts
  // is that player and server agree at the end.
  EXPECT_EQ(User::Self()->getEquipByDBId(1).equipLevel, serverPiece(1)["equipLevel"].asInt());
}
