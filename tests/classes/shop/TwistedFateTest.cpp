// Twisted fate against scripted replies: the picks the login days allow, the tips of a pick too many and of an
// early draw, the day already drawn, the dealing of the candidates before and after the draw, and the texts.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "data/ItemPrototype.h"
#include "engine/layout/Timelines.h"
#include "engine/ui/TapItem.h"
#include "shop/TwistedFateCard.h"
#include "shop/TwistedFateScene.h"
#include "tests/classes/shop/ShopFixture.h"

namespace {

constexpr const char* kServlet = "http://zone.test/RoleBaseServlet";
// Each entry is an item id and a count. There are five for three cards, so the last two are not
// dealt at first and can appear only through the draw.
constexpr const char* kCandidates =
    R"({"errorCode": {"code": 0, "desc": ""}, "loginDayReward": ["999999;5000", "100001;1", "100002;3", "100003;1",)"
    R"( "100004;2"]})";

struct TwistedFateTest : ShopFixture {
  void SetUp() override {
    ShopFixture::SetUp();
    texts(
        R"({"1": {"stringId": "error43", "zh": "No more picks"}, "2": {"stringId": "error44", "zh": "Pick first"},)"
        R"( "3": {"stringId": "itemname100001", "zh": "Potion"}, "4": {"stringId": "itemname100002", "zh": "Elixir"},)"
        R"( "5": {"stringId": "itemname100003", "zh": "Ticket"}, "6": {"stringId": "itemname100004", "zh": "Pouch"}})");
    // Every row has the same itemName, so a proper name on a card, such as "Potion", can come only
    // from the itemname texts above.
    for (int id : {100001, 100002, 100003, 100004, 999999}) {
      rapidjson::Document row;
      row.Parse(("{\"iD\": " + std::to_string(id) + ", \"itemName\": \"Item\"}").c_str());
      DBTableBase<ItemPrototype, int>::addData(id, *ItemPrototype::createByJson(row));
    }
  }
  void TearDown() override {
    DBTableBase<ItemPrototype, int>::clear();
    ShopFixture::TearDown();
  }
  // Scripts the reply to a post to the servlet. It has to be called before the step that sends the
  // request.
  void answer(const std::string& body) {
    testing_support::FakeHttp::Reply r;
    r.body = body;
    http->script(engine::HttpMethod::Post, kServlet, r);
  }
  // The login day sets how many picks are allowed, and a count of 1 under limit type 3 marks
  // today's draw as made. Both are merged before the scene is built because it reads them as it
  // opens. The candidates' reply is scripted even for a day already drawn, where no request uses
  // it.
  TwistedFateScene* open(int loginDay, int drawnToday = 0) {
    merge("{\"role\": {\"loginDay\": " + std::to_string(loginDay) +
          "}, \"limit\": [{\"limitType\": 3, \"count\": " + std::to_string(drawnToday) + ", \"modifyType\": 1}]}");
    answer(kCandidates);
    engine::Stage::shared().runFirst(TwistedFateScene::scene());
    f.stepFrames(3);
    auto* screen = dynamic_cast<TwistedFateScene*>(engine::Stage::shared().running()->children().front());
    f.stepFor(1.0f);  // the cards come in
    return screen;
  }
  // Cards are tagged from 1 to 3, in the order they are dealt. An unknown tag gives null.
  static TwistedFateCard* card(TwistedFateScene* screen, int tag) {
    return dynamic_cast<TwistedFateCard*>(screen->cardsNode()->childByTag(tag));
  }
  // Calls the card's handler directly and steps one frame. A tap on a chosen card puts it back, so
  // two taps on the same tag cancel out.
  void tap(TwistedFateScene* screen, int tag) {
    card(screen, tag)->cardClicked(nullptr, 0);
    f.step();
  }
};

}  // namespace

// Day 1 allows one pick and promises two for tomorrow. The pick count moves the state: using the
// last pick leads to kAllPicked, and putting the card back returns to kPicking.
TEST_F(TwistedFateTest, OneLoginDayAllowsOnePickAndASecondCardGivesTheTip) {
  TwistedFateScene* screen = open(1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(http->count(engine::HttpMethod::Post, kServlet), 1u);
  EXPECT_EQ(screen->state(), TwistedFateScene::kPicking);
  EXPECT_EQ(text(named(screen, "_leftNum")), "1");
  EXPECT_EQ(text(named(screen, "_leftNumTomorrow")), "2");
  // The button stays enabled before any pick, because pressing it early is what brings up the tip.
  EXPECT_TRUE(dynamic_cast<engine::TapItem*>(named(screen, "_actionButton"))->isEnabled());
  screen->actionClicked(nullptr);
  EXPECT_EQ(hints(), std::vector<std::string>{"Pick first"});
  tap(screen, 1);
  EXPECT_EQ(screen->state(), TwistedFateScene::kAllPicked);
  EXPECT_EQ(text(named(screen, "_leftNum")), "0");
  // With no picks left, the tap is refused with a tip and does not swap the choice over to card 2.
  tap(screen, 2);
  EXPECT_FALSE(card(screen, 2)->isChosen()) << "left as it was";
  EXPECT_EQ(hints().back(), "No more picks");
  tap(screen, 1);  // put back
  EXPECT_EQ(screen->state(), TwistedFateScene::kPicking);
  EXPECT_FALSE(card(screen, 1)->isChosen());
}

// Picks stop at three, the number of cards, so day 7 shows 3 for today and 3 for tomorrow.
TEST_F(TwistedFateTest, SevenLoginDaysAllowThreePicks) {
  TwistedFateScene* screen = open(7);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(text(named(screen, "_leftNum")), "3");
  EXPECT_EQ(text(named(screen, "_leftNumTomorrow")), "3");
  for (int tag : {1, 2, 3}) tap(screen, tag);
  EXPECT_EQ(screen->picked(), 3);
  EXPECT_EQ(screen->state(), TwistedFateScene::kAllPicked);
}

// The screen goes straight to kDrawn without asking for candidates. The tip takes the place of the
// buttons, and the "Start" timeline is not the last one completed.
TEST_F(TwistedFateTest, ADayAlreadyDrawnSendsNothingAndShowsTheTip) {
  TwistedFateScene* screen = open(2, 1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(http->count(engine::HttpMethod::Post, kServlet), 0u);
  EXPECT_EQ(screen->state(), TwistedFateScene::kDrawn);
  EXPECT_EQ(text(named(screen, "_leftNum")), "0");
  EXPECT_TRUE(shown(named(screen, "_tipNode")));
  EXPECT_FALSE(shown(named(screen, "_buttonNode")));
  EXPECT_NE(engine::Timelines::of(screen)->lastCompleted(), "Start");
}

// Card 2 is picked and wins the pair first dealt to card 1. The won pair moves to card 2, and the
// candidates without it, 100001, 100002 and so on, fill cards 1 and 3 in order. Without removing
// the won pair, card 1 would show the same prize as card 2.
TEST_F(TwistedFateTest, TheCandidatesAreDealtInOrderAndTheUnpickedTakeThoseNotWon) {
  TwistedFateScene* screen = open(1);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->cardsNode()->childCount(), 3u);
  EXPECT_EQ(card(screen, 1)->itemId(), 999999);
  EXPECT_EQ(card(screen, 2)->itemId(), 100001);
  EXPECT_EQ(card(screen, 3)->itemId(), 100002);
  tap(screen, 2);
  answer(R"({"errorCode": {"code": 0, "desc": ""}, "drop": {"dropList": ["999999;5000"]}})");
  screen->actionClicked(nullptr);
  ASSERT_TRUE(f.stepUntil([&] { return screen->state() == TwistedFateScene::kDrawn; }, 3));
  f.stepFor(1.5f);
  EXPECT_EQ(card(screen, 2)->itemId(), 999999) << "the won pair";
  EXPECT_TRUE(card(screen, 2)->isChosen());
  EXPECT_EQ(card(screen, 1)->itemId(), 100001) << "the candidates not won, in order";
  EXPECT_EQ(card(screen, 3)->itemId(), 100002);
  EXPECT_TRUE(card(screen, 1)->isMasked());
  EXPECT_TRUE(card(screen, 3)->isMasked());
  EXPECT_TRUE(shown(named(screen, "_tipNode")));
}

// Three cards are picked but the reply holds one prize. It goes to card 1, and cards 2 and 3 keep
// 100001 and 100002 from the first deal instead of being read past the end of the list.
TEST_F(TwistedFateTest, AShortListLeavesTheCardWithItsCandidate) {
  TwistedFateScene* screen = open(3);
  ASSERT_NE(screen, nullptr);
  for (int tag : {1, 2, 3}) tap(screen, tag);
  answer(R"({"errorCode": {"code": 0, "desc": ""}, "drop": {"dropList": ["100004;2"]}})");
  screen->actionClicked(nullptr);
  ASSERT_TRUE(f.stepUntil([&] { return screen->state() == TwistedFateScene::kDrawn; }, 3));
  EXPECT_EQ(card(screen, 1)->itemId(), 100004);
  EXPECT_EQ(card(screen, 2)->itemId(), 100001);
  EXPECT_EQ(card(screen, 3)->itemId(), 100002);
}

// The state goes back to kAllPicked and not to kDrawn, so the picks stand and the day does not
// count as drawn.
TEST_F(TwistedFateTest, AFailedDrawShowsTheTextAndKeepsThePicks) {
  TwistedFateScene* screen = open(1);
  ASSERT_NE(screen, nullptr);
  tap(screen, 1);
  answer(R"({"errorCode": {"code": 9, "desc": "Fate is tired"}})");
  screen->actionClicked(nullptr);
  f.stepFrames(3);
  EXPECT_EQ(messages(), std::vector<std::string>{"Fate is tired"});
  EXPECT_EQ(screen->state(), TwistedFateScene::kAllPicked);
}

// The currency id shows its count alone, as "X5000". An item shows its name and adds the count
// only above one, so one is "Potion" and three are "PotionX3".
TEST_F(TwistedFateTest, ACardSaysCurrenciesByCountAndItemsByName) {
  struct Case {
    int id, count;
    const char* text;
  } cases[] = {{999999, 5000, "X5000"}, {100001, 1, "Potion"}, {100001, 3, "PotionX3"}};
  for (const Case& c : cases) EXPECT_EQ(TwistedFateCard::prizeText(c.id, c.count), c.text) << c.id;
}
