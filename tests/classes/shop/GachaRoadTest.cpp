// A gacha draw against the local server's demo world over loopback, as the veteran (200 gems, three summoning
// scrolls): the configuration, one and ten cards, the draw animation, one reveal per card and the end, the
// callbacks of the result, and the configuration fetched again.
#include <gtest/gtest.h>

#include "engine/layout/Timelines.h"
#include "shop/LotteryConfirmLayer.h"
#include "shop/LotteryResult.h"
#include "shop/LotteryScene.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/modes/VeteranWorld.h"
#include "tests/classes/shop/ShopNodes.h"

using namespace shop_nodes;

namespace {

// Plays gacha draws through the lottery screen and waits for the server's replies and for the
// reveal. A test opens the screen, touches the first cell to bring up the confirm layer, draws,
// waits for the spinner to go and then calls awaitResult(), which returns once the reveal has
// ended. The card list and coins in User::Self() are shared with the screen, so they are read
// before a draw and compared after it.
class GachaRoad : public VeteranWorld {
 protected:
  void SetUp() override {
    VeteranWorld::SetUp();
    // Runs after the base SetUp, which provides the server whose world is changed here.
    server->server().run([](devserver::World& w) { w.seedDraws(3); });
  }
  LotteryScene* open() {
    start(kSceneLottery);
    awaitNoSpinner();
    return findIn<LotteryScene>(engine::Stage::shared().running());
  }
  void awaitNoSpinner() {
    // A failed assertion here leaves only this helper. The calling test goes on, so it still needs
    // its own checks.
    ASSERT_TRUE(f.stepUntilReal([&] { return !gm->isIndicatorActived(); }, 20, 0.001f));
    f.step();
  }
  // Counts the configuration requests, which are type 1; a draw of one card is type 3 and is left
  // out.
  std::size_t configs() const { return requests("GachaServlet", 1); }
  // Waits for the result dialog and its reveal to end.
  LotteryResult* awaitResult(LotteryScene* screen) {
    LotteryResult* result = nullptr;
    EXPECT_TRUE(f.stepUntil([&] { return (result = findIn<LotteryResult>(screen)) != nullptr; }, 5));
    if (!result) return nullptr;
    // Cards are revealed one after another, so revealed() is complete only when the "End" timeline
    // has finished. The limit has to be long enough for ten cards as well as for one.
    EXPECT_TRUE(f.stepUntil([&] { return engine::Timelines::of(result)->lastCompleted() == "End"; }, 15));
    return result;
  }
};

}  // namespace

TEST_F(GachaRoad, OneFreeCardIsRevealedOnceThenTheEndAndTheConfigurationComesAgain) {
  LotteryScene* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->cellCount(screen->grid()), 3);
  EXPECT_EQ(text(named(screen, "_gachaToken1")), "3");
  std::size_t cards = User::Self()->getCards().size();
  screen->tableCellTouched(0);
  f.stepFrames(2);
  auto* confirm = dynamic_cast<LotteryConfirmLayer*>(screen->childByTag(LotteryScene::kConfirmTag));
  ASSERT_NE(confirm, nullptr);
  confirm->gachaOnceClicked(nullptr);
  // One step comes before the wait, since a wait begun while no spinner is up would end at once.
  f.step();
  awaitNoSpinner();
  bool animation = false;
  // The cast also accepts classes derived from ConfirmDialog, so the class name is compared to
  // find a plain one.
  for (ConfirmDialog* d : allIn<ConfirmDialog>(screen)) animation = animation || d->className() == "ConfirmDialog";
  EXPECT_TRUE(animation) << "the draw animation";
  LotteryResult* result = awaitResult(screen);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->revealed().size(), 1u);
  EXPECT_EQ(User::Self()->getCards().size(), cards + 1);
  // A new card is appended to the role's list, so the one card revealed must be the last one
  // owned.
  EXPECT_EQ(result->revealed().front().id, User::Self()->getCards().back().id);
  awaitNoSpinner();
  EXPECT_EQ(configs(), 2u) << "fetched again when the animation ended";
  engine::Node* layer = screen->childByTag(LotteryScene::kConfirmTag);
  EXPECT_TRUE(shown(named(layer, "leftTimeLabel"))) << "the next free draw after the cool-down";
  EXPECT_FALSE(shown(named(layer, "countLabel")));

  // Back closes the result and the confirm layer; a second tap does nothing more.
  result->backClicked(nullptr);
  result->backClicked(nullptr);
  f.stepFrames(2);
  EXPECT_EQ(findIn<LotteryResult>(screen), nullptr);
  EXPECT_EQ(screen->childByTag(LotteryScene::kConfirmTag), nullptr);
}

TEST_F(GachaRoad, TenCardsAreRevealedNewestFirstAndDrawAgainKeepsTheConfirmLayer) {
  // The coins are set on both sides before the screen opens, because the server and the client
  // each keep their own number.
  setServerRole("coin", 1000);
  User::Self()->coin = 1000;
  LotteryScene* screen = open();
  ASSERT_NE(screen, nullptr);
  screen->tableCellTouched(0);
  f.stepFrames(2);
  auto* confirm = dynamic_cast<LotteryConfirmLayer*>(screen->childByTag(LotteryScene::kConfirmTag));
  ASSERT_NE(confirm, nullptr);
  confirm->gachaTenTimesClicked(nullptr);
  f.step();
  awaitNoSpinner();
  LotteryResult* result = awaitResult(screen);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->revealed().size(), 10u);
  const std::vector<Card>& owned = User::Self()->getCards();
  EXPECT_EQ(result->revealed().front().id, owned.back().id) << "the newest first";
  // Ten cards cost 540, which leaves 460.
  EXPECT_EQ(User::Self()->coin, 1000 - 540);
  // Drawing again closes only the result, whereas backClicked() also closes the confirm layer.
  result->gachaAgainClicked(nullptr);
  f.stepFrames(2);
  EXPECT_EQ(findIn<LotteryResult>(screen), nullptr);
  EXPECT_NE(screen->childByTag(LotteryScene::kConfirmTag), nullptr);
}

TEST_F(GachaRoad, EveryTransferFaultOfADrawEndsCleanly) {
  LotteryScene* screen = open();
  ASSERT_NE(screen, nullptr);
  road_faults::Road road;
  road.route = devserver::Match::servlet("GachaServlet").withBodyType(3);
  road.post = [&] {
    // The confirm layer is opened only when it is missing. It can still be there from an earlier
    // attempt that brought no result, while an attempt with a result closes it through
    // backClicked() below.
    if (!screen->childByTag(LotteryScene::kConfirmTag)) {
      screen->tableCellTouched(0);
      f.stepFrames(2);
    }
    auto* confirm = dynamic_cast<LotteryConfirmLayer*>(screen->childByTag(LotteryScene::kConfirmTag));
    ASSERT_NE(confirm, nullptr);
    confirm->gachaOnceClicked(nullptr);
  };
  road.after = [&](bool) {
    // An attempt without a result dialog has nothing to close. With one, the reveal and the
    // configuration fetch are waited for first, so that the next attempt starts with no request
    // open.
    if (LotteryResult* result = findIn<LotteryResult>(screen)) {
      awaitResult(screen);
      awaitNoSpinner();
      result->backClicked(nullptr);
      f.stepFrames(2);
    }
  };
  // Counted before all attempts, so the check at the end covers them together: however many there
  // were, the role gains exactly one card.
  const std::size_t cards = User::Self()->getCards().size();
  road.role = role;
  road_faults::run(f, *server, road);
  EXPECT_EQ(User::Self()->getCards().size(), cards + 1) << "one card, from the whole reply";
}
