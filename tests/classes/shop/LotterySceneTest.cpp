// The gacha screen against scripted replies: the grid from the configuration, the token counts, the prices of
// the confirm layer, the free-draw countdowns and the gem dialog of a refused draw.
#include <gtest/gtest.h>

#include <string>

#include <rapidjson/document.h>
#include "engine/base/Clock.h"

#include <deque>

#include "data/NpcPrototype.h"
#include "engine/layout/Timelines.h"
#include "engine/ui/ListCell.h"
#include "runtime/GemNotEnoughDialog.h"
#include "runtime/SceneIds.h"
#include "shop/GachaCountdown.h"
#include "shop/LotteryConfirmLayer.h"
#include "shop/LotteryResult.h"
#include "shop/LotteryScene.h"
#include "shop/LotteryTableCell.h"
#include "tests/classes/shop/ShopFixture.h"

namespace {

// Each test starts on an empty running scene, and open() then replaces it with the gacha screen.
// Replies are scripted just before the step that asks for them: the configuration inside open(),
// the draw's reply in the test after open() has returned.
struct LotterySceneTest : ShopFixture {
  void SetUp() override {
    ShopFixture::SetUp();
    runEmpty();
  }
  // The NPC table is static and one test adds a row to it, so it is cleared here before the base
  // fixture cleans up.
  void TearDown() override {
    DBTableBase<NpcPrototype, int>::clear();
    ShopFixture::TearDown();
  }
  void runEmpty() {
    engine::Stage::shared().runFirst(engine::Scene::create());
    f.step();
  }
  // The configuration and the draws are posted to the same address, so the order of the calls
  // decides which request gets which reply.
  void answer(const std::string& body) {
    testing_support::FakeHttp::Reply r;
    r.body = body;
    http->script(engine::HttpMethod::Post, "http://zone.test/GachaServlet", r);
  }
  // The screen on the running scene, with the configuration answered.
  LotteryScene* open(const std::string& storeGacha) {
    // Scripted before the scene is made, so the reply is ready whenever the screen sends its
    // request.
    answer(R"({"errorCode": {"code": 0, "desc": ""}, "storeGacha": )" + storeGacha + "}");
    engine::Scene* scene = LotteryScene::scene();
    engine::Stage::shared().replace(scene);
    f.stepFrames(3);
    // A scene without children gives null, as does a first child of another class; the tests
    // assert on the result.
    return dynamic_cast<LotteryScene*>(scene->children().empty() ? nullptr : scene->children().front());
  }
  static std::string gacha(int price, int freeCount, int curCount, int coolTimes, int itemId = 180001) {
    return "{\"price\": " + std::to_string(price) + ", \"freeCount\": " + std::to_string(freeCount) +
           ", \"curCount\": " + std::to_string(curCount) + ", \"coolTimes\": " + std::to_string(coolTimes) +
           ", \"itemId\": " + std::to_string(itemId) + ", \"itemNum\": 1}";
  }
  // The row sits inside the list cell under kCellTag. A missing grid and a cell that is not built
  // both give null.
  LotteryTableCell* cell(LotteryScene* screen, int index) {
    engine::ListCell* c = screen->grid() ? screen->grid()->cellAtIndex(index) : nullptr;
    return c ? dynamic_cast<LotteryTableCell*>(c->childByTag(LotteryScene::kCellTag)) : nullptr;
  }
};

}  // namespace

// An empty configuration and a null one both give no cells, and six gachas are cut to four. The
// prices 1 to 6 equal the keys, so price i + 1 at index i also proves the order.
TEST_F(LotterySceneTest, TheGridShowsAtMostFourGachasAndNoneWithoutAConfiguration) {
  struct Case {
    std::string storeGacha;
    int cells;
  } cases[] = {
      {"{}", 0},
      {"null", 0},
      {"{\"1\": " + gacha(1, 0, 0, 0) + ", \"2\": " + gacha(2, 0, 0, 0) + ", \"3\": " + gacha(3, 0, 0, 0) +
           ", \"4\": " + gacha(4, 0, 0, 0) + ", \"5\": " + gacha(5, 0, 0, 0) + ", \"6\": " + gacha(6, 0, 0, 0) + "}",
       4},
  };
  for (const Case& c : cases) {
    LotteryScene* screen = open(c.storeGacha);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cellCount(screen->grid()), c.cells) << c.storeGacha;
    for (int i = 0; i < c.cells; ++i) EXPECT_EQ(text(named(cell(screen, i), "goldLabel")), std::to_string(i + 1));
  }
}

// Gacha 2 is left out between 1 and 3, yet its cell at index 1 remains, with price 0 and neither a
// count nor a time. The player's 7 of item 100020 belong to gacha 3, so the second token count
// stays at 0.
TEST_F(LotterySceneTest, TokensAreCountedByTheGachasItemAndAMissingGachaShowsZeros) {
  merge(R"({"item": [{"id": 1, "itemId": 180001, "itemNum": 3, "modifyType": 1},)"
        R"( {"id": 2, "itemId": 100020, "itemNum": 7, "modifyType": 1}]})");
  LotteryScene* screen = open("{\"1\": " + gacha(60, 5, 5, 0) + ", \"3\": " + gacha(500, 0, 0, 0, 100020) + "}");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(text(named(screen, "_gachaToken1")), "3");
  EXPECT_EQ(text(named(screen, "_gachaToken2")), "0");
  EXPECT_EQ(text(named(cell(screen, 1), "goldLabel")), "0");
  EXPECT_FALSE(shown(named(cell(screen, 1), "countLabel")));
  EXPECT_FALSE(shown(named(cell(screen, 1), "leftTimeLabel")));
  EXPECT_TRUE(shown(named(cell(screen, 0), "countLabel")));
  EXPECT_EQ(text(named(cell(screen, 0), "countLabel")), "5");
}

TEST_F(LotterySceneTest, ACooldownCountsDownAndTurnsIntoAtLeastOneFreeDraw) {
  // The countdown reads whole seconds of the device clock: start at the top of one.
  engine::Clock::advance(1000 - engine::Clock::wallMs() % 1000);
  LotteryScene* screen = open("{\"1\": " + gacha(60, 5, 0, 3725) + "}");
  ASSERT_NE(screen, nullptr);
  LotteryTableCell* row = cell(screen, 0);
  ASSERT_NE(row, nullptr);
  // 3725 seconds are 1 * 3600 + 2 * 60 + 5.
  EXPECT_EQ(text(named(row, "leftTimeLabel")), "01:02:05");
  EXPECT_FALSE(shown(named(row, "countLabel")));
  f.stepFor(1.0f);
  EXPECT_EQ(text(named(row, "leftTimeLabel")), "01:02:04");
  // Runs past the 3724 seconds still left. The time then gives way to a count of 1, although the
  // reply's curCount was 0.
  f.stepFor(3725.0f, 1.0f);
  EXPECT_FALSE(shown(named(row, "leftTimeLabel")));
  EXPECT_TRUE(shown(named(row, "countLabel")));
  EXPECT_EQ(text(named(row, "countLabel")), "1");
  // 360000 / 3600 = 100: the hours may grow to three digits and do not wrap into days.
  EXPECT_EQ(GachaCountdown::format(360000), "100:00:00");
}

// Ten draws cost 10 * price * discount / 100: 10 * 288 * 80 / 100 = 2304 and 10 * 60 * 90 / 100 =
// 540. The discount is the percentage still paid, so 0 gives a price of 0 and not the full one.
TEST_F(LotterySceneTest, TheConfirmLayerPricesTenDrawsAtTheDiscountAndCountsDownItsOwnCooldown) {
  struct Case {
    int discount, price, ten;
  } cases[] = {{80, 288, 2304}, {0, 288, 0}, {90, 60, 540}};
  for (const Case& c : cases) EXPECT_EQ(LotteryConfirmLayer::tenDrawPrice(c.discount, c.price), c.ten);

  // Set before the screen opens, since the layer's ten-draw label is worked out from this shared
  // value.
  WorldParPrototype::shared().gachadiscount = 80;
  LotteryScene* screen = open("{\"2\": " + gacha(288, 0, 0, 5) + "}");
  ASSERT_NE(screen, nullptr);
  // Cells count from 0 and gachas from 1, so touching index 1 opens the layer for gacha "2".
  screen->tableCellTouched(1);
  f.stepFrames(2);
  auto* confirm = dynamic_cast<LotteryConfirmLayer*>(screen->childByTag(LotteryScene::kConfirmTag));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(text(named(confirm, "_gachaTenTimesCoin")), "2304");
  EXPECT_EQ(text(named(confirm, "_gachaOnceCoin")), "288");
  EXPECT_EQ(text(named(confirm, "_gachaTenItem")), "10");
  EXPECT_TRUE(shown(named(confirm, "_gachaOnceTtemIcon2")));
  EXPECT_FALSE(shown(named(confirm, "_gachaOnceTtemIcon1")));
  // Past its time stamp, with no free draw: the five seconds show.
  EXPECT_EQ(text(named(confirm, "leftTimeLabel")), "00:00:05");
  EXPECT_FALSE(shown(named(confirm, "countLabel")));
}

// Code 101 on a ten-draw opens the gem dialog with 10 * 300 = 3000, the single price ten times
// over with no discount taken off.
TEST_F(LotterySceneTest, ARefusedTenDrawTellsTheGemDialogTenSinglePrices) {
  LotteryScene* screen = open("{\"1\": " + gacha(300, 0, 0, 0) + "}");
  ASSERT_NE(screen, nullptr);
  answer(R"({"errorCode": {"code": 101, "desc": "no gems"}})");
  screen->requestMultiGacha(1);
  f.stepFrames(3);
  GemNotEnoughDialog* dialog = onStage<GemNotEnoughDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(named(dialog, "_needGemLabel")), "3000");
  EXPECT_EQ(screen->lastRequested(), 1);
}

// A code other than 101 shows the server's text. The reply also carries a coin of 0, and the
// player's 50 must stay, so a refused draw is not merged.
TEST_F(LotterySceneTest, AnotherRefusalShowsTheServersTextAndKeepsThePlayer) {
  merge(R"({"role": {"coin": 50}})");
  LotteryScene* screen = open("{\"1\": " + gacha(300, 0, 0, 0) + "}");
  ASSERT_NE(screen, nullptr);
  answer(R"({"errorCode": {"code": 7, "desc": "The gacha is closed"}, "role": {"coin": 0}})");
  screen->requestGacha(1);
  f.stepFrames(3);
  EXPECT_EQ(messages(), std::vector<std::string>{"The gacha is closed"});
  EXPECT_EQ(User::Self()->coin, 50);
}

// The reply adds card 77 to the player, and the reveal finds it there. The result layer appears
// after the draw's animation and brings one more configuration request.
TEST_F(LotterySceneTest, ADrawRevealsTheCardsThePlayerHoldsThenEndsAndFetchesTheConfigurationAgain) {
  LotteryScene* screen = open("{\"1\": " + gacha(60, 0, 0, 0) + "}");
  ASSERT_NE(screen, nullptr);
  answer(R"({"errorCode": {"code": 0, "desc": ""}, "role": {"coin": 40},)"
         R"( "card": [{"id": 77, "cardId": 500111, "rarity": 2, "level": 1, "hp": 640, "modifyType": 1}]})");
  screen->requestGacha(1);
  f.stepFrames(3);
  EXPECT_EQ(User::Self()->coin, 40);
  // Read after the draw was posted, so the single extra request counted below is the new
  // configuration and not the draw.
  std::size_t configs = http->count(engine::HttpMethod::Post, "http://zone.test/GachaServlet");
  LotteryResult* result = nullptr;
  ASSERT_TRUE(f.stepUntil(
      [&] {
        // The predicate stores the layer as it tests for it, so result is set as soon as the wait
        // succeeds; until then it is null.
        return (result = allIn<LotteryResult>(screen).empty() ? nullptr : allIn<LotteryResult>(screen).front()) !=
               nullptr;
      },
      5));
  EXPECT_EQ(http->count(engine::HttpMethod::Post, "http://zone.test/GachaServlet"), configs + 1)
      << "the configuration again once the animation ended";
  ASSERT_TRUE(f.stepUntil([&] { return engine::Timelines::of(result)->lastCompleted() == "End"; }, 5));
  // Asserted before front() is used, which needs at least one card.
  ASSERT_EQ(result->revealed().size(), 1u);
  EXPECT_EQ(result->revealed().front().id, 77);
  EXPECT_EQ(text(named(result, "_hpLabel")), "640");
}

// Card 999 comes with an id alone and is not among the player's cards, so nothing is revealed and
// the "End" timeline still completes.
TEST_F(LotterySceneTest, CardsThePlayerDoesNotHoldAreSkippedAndTheRevealEndsAtOnce) {
  LotteryScene* screen = open("{\"1\": " + gacha(60, 0, 0, 0) + "}");
  ASSERT_NE(screen, nullptr);
  answer(R"({"errorCode": {"code": 0, "desc": ""}, "card": [{"id": 999}]})");
  screen->requestGacha(1);
  LotteryResult* result = nullptr;
  ASSERT_TRUE(f.stepUntil(
      [&] {
        return (result = allIn<LotteryResult>(screen).empty() ? nullptr : allIn<LotteryResult>(screen).front()) !=
               nullptr;
      },
      5));
  ASSERT_TRUE(f.stepUntil([&] { return engine::Timelines::of(result)->lastCompleted() == "End"; }, 2));
  EXPECT_TRUE(result->revealed().empty());
  int again = 0;
  result->setGachaAgainCallBack(CallbackHelper::create([&again] { ++again; }));
  result->gachaAgainClicked(nullptr);
  // The second click comes before any frame is stepped; the callback must still run just once.
  result->gachaAgainClicked(nullptr);
  f.stepFrames(3);
  EXPECT_EQ(again, 1);
}

// The cards go in with ids 100 to 109 and hp 600 to 609, and the strip lists the last one first.
// Index 3 is therefore id 106, and touching it shows 606.
TEST_F(LotterySceneTest, TheStripListsTenCardsNewestFirstAndATouchMovesTheSelection) {
  std::deque<Card> cards;
  for (int i = 0; i < 10; ++i) {
    Card c;
    c.id = 100 + i;
    c.cardId = 500111;
    c.hp = 600 + i;
    cards.push_back(c);
  }
  LotteryResult* result = LotteryResult::make(cards);
  ASSERT_NE(result, nullptr);
  engine::Stage::shared().running()->addChild(result);
  result->show();
  // Ten cards are revealed one after another, so the wait is longer than in the tests with a
  // single card.
  ASSERT_TRUE(f.stepUntil([&] { return engine::Timelines::of(result)->lastCompleted() == "End"; }, 15));
  ASSERT_EQ(result->revealed().size(), 10u);
  EXPECT_EQ(result->revealed().front().id, 109);
  EXPECT_EQ(text(named(result, "_hpLabel")), "609") << "the last card revealed";
  engine::ListCell* fourth = nullptr;
  // Looks through the built cells for index 3. If the list has not built that cell, the pointer
  // stays null and the assertion stops the test.
  for (engine::ListCell* c : result->table()->builtCells())
    if (c->index() == 3) fourth = c;
  ASSERT_NE(fourth, nullptr);
  result->touched(result->table(), fourth);
  EXPECT_EQ(result->selectedIndex(), 3);
  EXPECT_EQ(text(named(result, "_hpLabel")), "606");
}

// The NPC row has skinId 0. Showing such a card leaves the hero's name in place but still updates
// the hp to 10, so the missing skin does not stop the rest of the update.
TEST_F(LotterySceneTest, AnNpcCardWithoutASkinKeepsTheNamesShown) {
  rapidjson::Document row;
  row.Parse(R"({"iD": 600002, "skinName": "x", "animationName": "y", "skinId": 0, "rarity": 2})");
  DBTableBase<NpcPrototype, int>::addData(600002, *NpcPrototype::createByJson(row));
  LotteryResult* result = LotteryResult::make();
  ASSERT_NE(result, nullptr);
  Card hero;
  hero.cardId = 500111;
  // A hero goes first, so there is a name on the label to compare with after the NPC card is set.
  result->setCard(hero);
  std::string name = text(named(result, "_heroNameLabel"));
  Card npc;
  npc.cardId = 600002;
  npc.hp = 10;
  result->setCard(npc);
  EXPECT_EQ(text(named(result, "_heroNameLabel")), name);
  EXPECT_EQ(text(named(result, "_hpLabel")), "10");
}
