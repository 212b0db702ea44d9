// The lucky roller on the stepped clock with scripted randomness and hand-made channel replies: the opening,
// the running light, the prize panels, the player panel, refused and bad replies, the prize cells and the
// prize dialogues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LuckyRollerPrototype.h"
#include "data/StarRewardPrototype.h"
#include "engine/base/Clock.h"
#include "engine/input/Touch.h"
#include "engine/layout/Timelines.h"
#include "engine/net/WsClient.h"
#include "engine/ui/TapItem.h"
#include "net/JsonResponse.h"
#include "net/PlatformHelper.h"
#include "net/WebSocketDelegate.h"
#include "platform/JavaBridge.h"
#include "shop/LuckyRollerCell.h"
#include "shop/LuckyRollerDialogueServerSuccess.h"
#include "shop/LuckyRollerScene.h"
#include "tests/classes/shop/ShopFixture.h"
#include "tests/support/FakeWs.h"

namespace {

// Item 100001 falls in the range a cell shows in its "_item" group, so shownCount() can read
// "_itemNumber" for every prize cut from these rows.
constexpr int kFirstItem = 100001;

// Puts a live roller scene on the stage with 20 wheel rows, one personal reward and a VIP 3
// player, and replaces the channel by answer(), which hands replies straight to the screen. Each
// test thus starts with the state request already answered and the wheel at rest. The tests move
// time only through f, so the light and the timelines run exactly as far as they are stepped.
struct LuckyRollerTest : ShopFixture {
  void SetUp() override {
    ShopFixture::SetUp();
    // The channel stays connecting: requests wait in its queue and the test answers them.
    platform::JavaBridge::shared().installStatic(kPlatformHelperClass, "isEnableNetwork", "()Z",
                                                 [](const platform::JavaArgs&) { return platform::JavaValue(true); });
    // The fake transport has to be in place before init() and login(), which start the channel.
    testing_support::FakeWs::install().setAutoAccept(false);
    WebSocketDelegate::share()->init("http://127.0.0.1:9/zone/1");
    WebSocketDelegate::share()->login("S");
    // Row k holds k of item 100001, so a panel's count tells the row.
    for (int id = 1; id <= 20; ++id) {
      LuckyRollerPrototype row;
      row.id = id;
      row.itemid = kFirstItem;
      row.itemnum = id;
      DBTableBase<LuckyRollerPrototype, int>::addData(id, row);
    }
    StarRewardPrototype person;
    // The condition is the target of the progress bar: "_maxLabel" shows this 10, and four spins
    // fill the bar to 0.4.
    person.id = 7;
    person.regionid = LuckyRollerScene::kPersonRegion;
    person.condition = 10;
    person.rewards = {{kFirstItem, 2}};
    DBTableBase<StarRewardPrototype, int>::addData(person.id, person);
    vipLevel(3, 0);
    // The row must exist before findByID(3) is dereferenced, so vipLevel(3, 0) comes first. The 3
    // is the allowance of free spins that "_myFree" starts from.
    DBTableBase<VipPrototype, int>::findByID(3)->servergachacount = 3;
    merge(R"({"role": {"vipLevel": 3, "coin": 200}})");
    engine::Stage::shared().runFirst(LuckyRollerScene::scene());
    // The screen is looked up through running(), so a frame is stepped first to let the stage take
    // up the scene given to runFirst().
    f.step();
    screen = dynamic_cast<LuckyRollerScene*>(engine::Stage::shared().running()->children().front());
    ASSERT_NE(screen, nullptr);
    screen->setInfo();
    // Type 0 asks for the state only; its reply carries no "prize" list, so no light starts here.
    answer(0, R"({"serverPrize": 0})");
  }
  void TearDown() override {
    // The tables, the random source, the transport factory and the Java bridge are process-wide,
    // so whatever SetUp() or a test put there is taken back before the base fixture goes.
    DBTableBase<LuckyRollerPrototype, int>::clear();
    DBTableBase<StarRewardPrototype, int>::clear();
    engine::Random::shared().seed(0);
    WebSocketDelegate::share()->close();
    engine::WsClient::setTransportFactory({});
    platform::JavaBridge::shared().uninstallClass(kPlatformHelperClass);
    ShopFixture::TearDown();
  }
  // The channel's answer to a request of the type, as the screen gets it.
  void answer(int type, const std::string& data, int errorCode = 0) {
    // The data is spliced in as raw JSON text, so it must be a complete value such as "{}". The
    // request is made first and the reply is then passed directly to the handler, so the outcome
    // is visible as soon as answer() returns, without a frame.
    Json::Value envelope = parse(R"({"type": "CSQ_ServerGacha", "id": 1, "data": )" + data + "}");
    // A nonzero code adds the "error" object beside the data; with 0 the envelope has no "error"
    // key at all.
    if (errorCode) envelope["error"]["code"] = errorCode, envelope["error"]["desc"] = "refused";
    screen->requestLuckyRoller(type);
    auto* response = new JsonResponse(envelope);
    screen->responseLuckyRoller(WebSocketDelegate::share(), response);
    // Gives up the reference that new created, once the handler has returned.
    response->release();
  }
  engine::TapItem* button(const char* name) { return dynamic_cast<engine::TapItem*>(named(screen, name)); }
  // Gives the name of the timeline playing on the cell, or an empty string where the cell has no
  // timelines.
  std::string running(LuckyRollerCell* cell) {
    engine::Timelines* t = engine::Timelines::of(cell);
    return t ? t->running() : "";
  }
  std::string shownCount(engine::Node* cell) { return text(named(cell, "_itemNumber")); }
  // Steps a frame at a time until the light has made its last move.
  int runTheLight() {
    // Moves are summed from the drop in remainingSteps() and not counted per frame, so a frame
    // that makes two moves still adds two. The count ends below zero, so 30 remaining steps that
    // end at -1 give 31 moves. The cap of 400 frames of 0.05 s, 20 s in all, keeps a light that
    // never stops from hanging the test.
    int moves = 0;
    int remaining = screen->remainingSteps();
    for (int frame = 0; frame < 400 && screen->remainingSteps() >= 0; ++frame) {
      f.step(0.05f);
      moves += remaining - screen->remainingSteps();
      remaining = screen->remainingSteps();
    }
    return moves;
  }

  // Borrowed from the running scene, which holds it as its first child; set anew by SetUp() for
  // each test.
  LuckyRollerScene* screen = nullptr;
};

}  // namespace

TEST_F(LuckyRollerTest, OpeningFillsTheWheelInOneSpinModeAndAsksForTheState) {
  ASSERT_EQ(screen->wheel().size(), 20u);
  // Tags are the row ids and count from 1, while the wheel vector counts from 0: index 4 carries
  // tag 5 and shows five items.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(screen->wheel()[i]->tag(), i + 1);
  EXPECT_EQ(shownCount(screen->wheel()[4]), "5");
  EXPECT_EQ(screen->mode(), 1);
  // The button of the chosen mode is the disabled one, so in mode 1 it is the one-spin button. The
  // ten-spin button goes the same way after its click.
  EXPECT_FALSE(button("_oneGiftButton")->isEnabled());
  EXPECT_EQ(text(named(screen, "_maxLabel")), "10");
  EXPECT_EQ(text(named(screen, "_myFree")), "3");
  screen->onClickTenGift(nullptr);
  EXPECT_EQ(screen->mode(), 2);
  screen->onClickTenGift(nullptr);  // disabled now: nothing
  EXPECT_EQ(screen->mode(), 2);
}

// The light goes round from its start and ends on the prize. From index 10, 31 moves light 10 to
// 19, then 0 to 19, then 0, which is prize 1. From index 0, 40 moves are two full rounds ending on
// index 19, which is prize 20. The index is left one past the last lit cell, so it equals the
// prize id, and for prize 20 it stands at 20 without having wrapped to 0.
TEST_F(LuckyRollerTest, TheLightRunsStepsPlusOneMovesAndStopsOnThePrize) {
  struct Case {
    int prize;
    long draw;
    int start, moves;
  } cases[] = {{1, 0, 10, 31}, {20, 9, 0, 40}};
  for (const Case& c : cases) {
    screen->onClickGo(nullptr);
    // The draw that picks the start must be scripted before the reply is handled, because
    // currentIndex() is checked right after it.
    engine::Random::shared().script({c.draw});
    answer(1, R"({"serverPrize": 0, "prize": [)" + std::to_string(c.prize) + "]}");
    EXPECT_EQ(screen->currentIndex(), c.start) << c.prize;
    EXPECT_FALSE(button("_goButton")->isEnabled());
    EXPECT_EQ(runTheLight(), c.moves) << c.prize;
    EXPECT_EQ(screen->currentIndex(), c.prize) << "one past the lit cell: the prize row";
    // The prize id is one more than its index in the wheel, hence the minus one.
    EXPECT_EQ(running(screen->wheel()[c.prize - 1]), "Got Timeline");
    // The panel comes up only after the winning cell's timeline, so that time has to pass before
    // the layer is looked at.
    f.stepFor(1.6f);
    EXPECT_TRUE(shown(named(screen, "_oneBonusLayer")));
    EXPECT_EQ(shownCount(named(screen, "_oneGift")), std::to_string(c.prize));
    for (const char* name : {"_goButton", "_closeButton", "_serverButton", "_personButton"})
      EXPECT_TRUE(button(name)->isEnabled()) << name;
  }
}

// Limit 10 counts the spins towards the target and is capped: 12 of 10 shows "10" and a full bar.
// Limit 11 counts the free spins used and is not capped: 3 allowed less 5 used shows "-2".
TEST_F(LuckyRollerTest, ThePlayerPanelFillsTheBarAtTheTargetAndShowsNegativeFreeSpins) {
  merge(
      R"({"limit": [{"limitType": 10, "count": 12, "modifyType": 1}, {"limitType": 11, "count": 5, "modifyType": 1}]})");
  screen->updateUserSelf();
  EXPECT_EQ(text(named(screen, "_currentNumber")), "10");
  EXPECT_FLOAT_EQ(named(screen, "_progress")->scaleX(), 1.0f);
  EXPECT_EQ(text(named(screen, "_myFree")), "-2");
  // Below the target neither label nor bar is capped: 4 of 10 gives "4" and a scale of 0.4.
  merge(R"({"limit": [{"limitType": 10, "count": 4, "modifyType": 1}]})");
  screen->updateUserSelf();
  EXPECT_EQ(text(named(screen, "_currentNumber")), "4");
  EXPECT_FLOAT_EQ(named(screen, "_progress")->scaleX(), 0.4f);
}

// Type 2 is the ten-spin request. Prize 3 comes twice and must stay twice, in the order of the
// reply and neither sorted nor merged, both in tenPrizes() and in the cells of the panel.
TEST_F(LuckyRollerTest, TenSpinsLightEveryPrizeOncePerOccurrenceAndListThemInOrder) {
  screen->onClickTenGift(nullptr);
  screen->onClickGo(nullptr);
  answer(2, R"({"serverPrize": 0, "prize": [3, 3, 1, 2, 4, 5, 6, 7, 8, 20]})");
  f.stepFor(1.2f);
  EXPECT_EQ(screen->tenPrizes(), (std::vector<int>{3, 3, 1, 2, 4, 5, 6, 7, 8, 20}));
  f.stepFor(1.6f);
  ASSERT_TRUE(shown(named(screen, "_tenBonusLayer")));
  // The ten cells hang under a node found by its tag; their child order is the prize order, so
  // child 9 is the last prize, row 20.
  engine::Node* ten = named(screen, "_tenBonusLayer")->childByTag(LuckyRollerScene::kTenPrizesTag);
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(shownCount(ten->children()[0]), "3");
  EXPECT_EQ(shownCount(ten->children()[1]), "3");
  EXPECT_EQ(shownCount(ten->children()[9]), "20");
  EXPECT_TRUE(button("_goButton")->isEnabled());
}

TEST_F(LuckyRollerTest, PrizesOffTheWheelAreRefusedAndTheButtonsComeBack) {
  // The ids 0 and 21 lie just outside the wheel's 1 to 20; the other two replies have text in
  // place of the list, and no list at all.
  const char* bad[] = {R"({"prize": [0]})", R"({"prize": [21]})", R"({"prize": "1"})", R"({})"};
  for (const char* data : bad) {
    screen->onClickGo(nullptr);
    answer(1, data);
    EXPECT_EQ(messages().size(), 1u) << data;
    for (const char* name : {"_closeButton", "_serverButton", "_personButton"})
      EXPECT_TRUE(button(name)->isEnabled()) << data << " " << name;
    // The box is removed so that the next round again finds exactly one message.
    for (ErrorDialog* box : allIn<ErrorDialog>(engine::Stage::shared().running())) box->removeFromParent();
  }
  screen->onClickTenGift(nullptr);
  screen->onClickGo(nullptr);
  // All nine ids are on the wheel, so only the length of the list can be the reason to refuse it,
  // and none of them may be kept.
  answer(2, R"({"prize": [1, 2, 3, 4, 5, 6, 7, 8, 9]})");
  EXPECT_EQ(messages().size(), 1u) << "nine prizes for ten spins";
  EXPECT_TRUE(screen->tenPrizes().empty());
}

TEST_F(LuckyRollerTest, ARefusedSpinReenablesTheButtonsItDisabled) {
  screen->onClickGo(nullptr);
  answer(1, "{}", 101);
  for (const char* name : {"_closeButton", "_goButton", "_serverButton", "_personButton"})
    EXPECT_TRUE(button(name)->isEnabled()) << name;
}

// Type 3 is the personal claim. With every amount zero and an empty drop list there is nothing to
// present, so the buttons are back when the reply has been handled, before any frame is stepped.
TEST_F(LuckyRollerTest, AClaimWithoutDropsGivesGoAndCloseBackAtOnce) {
  screen->onClickPersonGift(nullptr);
  EXPECT_FALSE(button("_goButton")->isEnabled());
  answer(3, R"({"serverPrize": 0, "prizeStatus": 0, "drop": {"gold": 0, "exp": 0, "coin": 0, "drop": []}})");
  EXPECT_TRUE(button("_goButton")->isEnabled());
  EXPECT_TRUE(button("_closeButton")->isEnabled());
}

// tipKey() is static and needs no scene, so this runs without the fixture. The id is not always
// carried over: 500311 looks up "cardname800301". An id that belongs to no other range, such as
// 999999, falls back to the item names.
TEST(LuckyRollerCellTips, TipKeysFollowTheIdRanges) {
  struct Case {
    int id;
    const char* key;
  } cases[] = {{400003, "equipname400003"},
               {500311, "cardname800301"},
               {600001, "npcname600001"},
               {100001, "itemname100001"},
               {999999, "itemname999999"}};
  for (const Case& c : cases) EXPECT_EQ(LuckyRollerCell::tipKey(c.id), c.key) << c.id;
}

// One cell is refilled again and again, so each case also proves that the group of the case before
// was hidden. The number node shows only above one: 400003 with count 1 has none, 200004 with
// count 2 has it.
TEST_F(LuckyRollerTest, ACellShowsTheGroupOfItsKindAndNoCountForOne) {
  LuckyRollerCell* cell = screen->wheel()[0];
  struct Case {
    int id, count;
    const char* group;
    const char* numberNode;
  } cases[] = {{400003, 1, "_equip", "_equipNumberNode"},  {200004, 2, "_equip", "_equipNumberNode"},
               {180001, 2, "_hero", "_heroNumberNode"},    {100001, 3, "_item", "_itemNumberNode"},
               {999999, 5000, "_item", "_itemNumberNode"}, {300401, 2, "_piece", "_pieceNumberNode"},
               {500311, 1, "_hero", "_heroNumberNode"},    {600001, 5, "_hero", "_heroNumberNode"}};
  for (const Case& c : cases) {
    cell->setInfo(c.id, c.count);
    for (const char* group : {"_equip", "_item", "_piece", "_hero"})
      EXPECT_EQ(shown(named(cell, group)), std::string(group) == c.group) << c.id << " " << group;
    EXPECT_EQ(shown(named(cell, c.numberNode)), c.count > 1) << c.id;
  }
  // An id of no displayable kind hides all four groups, including the one left by the last case.
  cell->setInfo(800102, 1);
  for (const char* group : {"_equip", "_item", "_piece", "_hero"}) EXPECT_FALSE(shown(named(cell, group))) << group;
}

TEST_F(LuckyRollerTest, AServerPrizeDialogFillsAsManyCellsAsPrizesAndCompletesOnceAfterItGoes) {
  LuckyRollerDialogueServerSuccess* dialog = LuckyRollerDialogueServerSuccess::make();
  ASSERT_NE(dialog, nullptr);
  engine::Stage::shared().running()->addChild(dialog);
  int level = 20;
  // Ids and counts are parallel lists, paired by index. Six cells exist whatever the number of
  // prizes; the first three are filled and the rest hidden.
  dialog->setInfo({100001, 100002, 999999}, {2, 1, 3000}, level);
  dialog->show();
  f.step();
  EXPECT_EQ(dialog->prizesShown(), 3);
  std::vector<LuckyRollerCell*> cells = allIn<LuckyRollerCell>(named(dialog, "_rewardsNode"));
  ASSERT_EQ(cells.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(cells[i]->isVisible(), i < 3) << i;
  EXPECT_EQ(text(named(dialog, "_myCurrent")), "20");
  // Under the finger: a shown cell's tip; the place of a hidden one shows none.
  auto centre = [](engine::Node* n) {
    return n->toWorldSpace(engine::Point(n->contentSize().width / 2, n->contentSize().height / 2));
  };
  engine::Touch* onShown = engine::Touch::create(1, centre(cells[1]));
  EXPECT_TRUE(dialog->onTouchBegan(onShown));
  EXPECT_TRUE(shown(cells[1]->tip()));
  dialog->onTouchEnded(onShown);
  EXPECT_FALSE(shown(cells[1]->tip()));
  // A hidden cell still has a place and a size, so its centre is a real point to touch, yet no tip
  // may open there.
  engine::Touch* onHidden = engine::Touch::create(2, centre(cells[4]));
  dialog->onTouchBegan(onHidden);
  for (LuckyRollerCell* c : cells) EXPECT_FALSE(shown(c->tip()));
  int runs = 0;
  dialog->setOnCompleteCallback(CallbackHelper::create([&runs] { ++runs; }));
  // The callback does not run inside the click but only within the two frames after it; the three
  // further frames show that it is not repeated.
  dialog->onClickBack(nullptr);
  EXPECT_EQ(runs, 0);
  f.step();
  f.step();
  EXPECT_EQ(runs, 1);
  f.stepFrames(3);
  EXPECT_EQ(runs, 1);
}
