// The red envelope and the consumption refund over their packaged layouts, against scripted replies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "data/ActivityPrototype.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "engine/scene/Stage.h"
#include "engine/ui/PushButton.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/Countdown.h"
#include "runtime/SceneIds.h"
#include "shop/ConsumptionRefundScene.h"
#include "shop/RedBagActivity.h"
#include "shop/StoreScene.h"
#include "tests/classes/shop/ShopFixture.h"

namespace {

// 2026-01-08 00:00:00 UTC.
constexpr std::int64_t kBegin = 1767830400;
// In seconds, like kBegin; serverAt turns seconds into the milliseconds the host wants.
constexpr std::int64_t kDay = 86400;
// The two tints tell the states apart: white for something that can be claimed now, grey for
// anything closed or already taken.
const engine::Rgb kWhite{255, 255, 255};
const engine::Rgb kGrey{166, 166, 166};

// Common ground for the two screens that depend on dates. It fixes the time zone, sets the
// server's clock, and reads and closes the dialogs that show gained items.
struct TimedScreenTest : ShopFixture {
  void SetUp() override {
    ShopFixture::SetUp();
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    if (const char* tz = std::getenv("TZ")) savedTz = tz;
    // The windows are written as calendar dates while the tests count in UTC seconds. In another
    // zone 2026-01-08-00:00:00 would not be kBegin and the checks at the edges would shift.
    setenv("TZ", "UTC", 1);
    tzset();
    // Item 999998 stands for the gems in the dialogs. Its name must not begin with X, or
    // dropCounts would take it for a count.
    ItemPrototype gems;
    gems.itemName = "Gems";
    DBTableBase<ItemPrototype, int>::addData(999998, gems);
    texts(R"({"1": {"stringId": "error28", "zh": "The envelope is closed"}})");
  }
  // The tables, the store's default pane and the environment belong to the whole process, so what
  // a test changed there is put back for the next one.
  void TearDown() override {
    DBTableBase<ActivityPrototype, int>::clear();
    DBTableBase<ItemPrototype, int>::clear();
    StoreScene::defaultPane = StoreScene::kItems;
    ShopFixture::TearDown();
    // A zone that was unset before is unset again, since an empty TZ does not mean the same as
    // none.
    if (savedTz)
      setenv("TZ", savedTz->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  // Pairs the wanted server time with the device's present time, so the server clock reads this
  // second from now on.
  static void serverAt(std::int64_t seconds) {
    HttpHost::Host()->setClockPair(seconds * 1000, HttpHost::deviceTimeMs());
  }
  // The counts of the dropped-item dialogs on the running scene.
  static std::vector<std::string> dropCounts() {
    // A count is known by its leading X, as in "X88"; the other labels of a dialog are passed
    // over.
    std::vector<std::string> out;
    for (ConfirmDialog* dialog : allIn<ConfirmDialog>(engine::Stage::shared().running()))
      for (engine::TextLabel* label : allIn<engine::TextLabel>(dialog))
        if (label->text().rfind("X", 0) == 0) out.push_back(label->text());
    return out;
  }
  // Confirms the dialogs shown, so their queue finishes and goes.
  void confirmDrops() {
    // The dialogs are gathered once, before the first is confirmed, so one that comes up during
    // the loop is left alone. The frames after each confirm let it close.
    for (ConfirmDialog* dialog : allIn<ConfirmDialog>(engine::Stage::shared().running())) {
      dialog->confirmClicked(nullptr, 0);
      f.stepFrames(2);
    }
  }
  // Empty when TZ was not set before the test.
  std::optional<std::string> savedTz;
};

// Opens the red envelope screen 100 seconds into its first window with the envelope unopened, so a
// test that needs another time or state changes it afterwards.
struct RedBagTest : TimedScreenTest {
  void SetUp() override {
    TimedScreenTest::SetUp();
    // Two windows back to back: seven days of activity from the 8th to the 14th, then one day, the
    // 15th, as the second window.
    Json::Value row = parse(R"({"iD": 1, "begintime1": "2026-01-08-00:00:00", "endtime1": "2026-01-14-23:59:59",
                                "begintime2": "2026-01-15-00:00:00", "endtime2": "2026-01-15-23:59:59"})");
    DBTableBase<ActivityPrototype, int>::addData(1, *ActivityPrototype::createByJson(row));
    // The eighth entry of operatingReward belongs to the envelope: 0 is unopened and 1 opened. The
    // other seven are set to 1, so a look at the wrong entry would find it taken.
    merge(R"({"role": {"coin": 50, "operatingReward": [1, 1, 1, 1, 1, 1, 1, 0]}})");
    serverAt(kBegin + 100);
    // The table row, the player's data and the clock are all in place before the screen starts.
    start(kSceneRedBag);
    f.stepFrames(2);
    pane = onStage<RedBagActivity>();
  }
  // Found anew in each SetUp and null if the screen is not on the stage, so each test asserts it
  // first.
  RedBagActivity* pane = nullptr;
};

}  // namespace

TEST_F(RedBagTest, TheEnvelopeIsWhiteOnlyStrictlyInsideTheWindowsWhileUnopened) {
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->tag(), 1);
  // One second before the eighth day begins, that is the 14th at 23:59:59. The next value is the
  // same moment one day later.
  const std::int64_t activityEnd = kBegin + 7 * kDay - 1;
  const std::int64_t rewardEnd = kBegin + 8 * kDay - 1;
  // The icon and the countdown are separate: at activityEnd the countdown already gives way to the
  // time-over hint while the envelope can still be opened.
  struct Case {
    std::int64_t now;
    bool white, counting;
  } cases[] = {{kBegin, false, true},
               {kBegin + 1, true, true},
               {activityEnd, true, false},
               {rewardEnd - 1, true, false},
               {rewardEnd, false, false}};
  // Both outer edges are shut. The icon is grey at kBegin and white a second later, white at
  // rewardEnd − 1 and grey at rewardEnd.
  for (const Case& c : cases) {
    serverAt(c.now);
    // Called directly so that the screen draws for the new time without waiting for its own tick.
    pane->updateCountdown();
    EXPECT_EQ(named(pane, "_redEnvelopeIcon")->color(), c.white ? kWhite : kGrey) << c.now;
    EXPECT_EQ(shown(named(pane, "_countdown")), c.counting) << c.now;
    EXPECT_EQ(shown(named(pane, "_countdownLabel")), c.counting) << c.now;
    EXPECT_EQ(shown(named(pane, "_timeoverHint")), !c.counting) << c.now;
  }
  // Goes back to a second that was white above, so the grey that follows can come from the eighth
  // entry alone.
  serverAt(kBegin + 1);
  merge(R"({"role": {"operatingReward": [1, 1, 1, 1, 1, 1, 1, 1]}})");
  pane->updateCountdown();
  EXPECT_EQ(named(pane, "_redEnvelopeIcon")->color(), kGrey) << "opened";
}

TEST_F(RedBagTest, AnUnclaimableEnvelopeTellsSoAndSendsNothing) {
  ASSERT_NE(pane, nullptr);
  // The very first second of the window still counts as outside, so the click ends in the hint and
  // no request or spinner follows.
  serverAt(kBegin);
  pane->redEnvelopeClicked(nullptr, 0);
  EXPECT_EQ(hints(), std::vector<std::string>{"The envelope is closed"});
  EXPECT_TRUE(bodies("RoleBaseServlet").empty());
  EXPECT_FALSE(gm->isIndicatorActived());
}

TEST_F(RedBagTest, OpeningPostsTypeSevenAndShowsTheGemsGainedEvenNone) {
  ASSERT_NE(pane, nullptr);
  // The dialog shows the gain and not the new total: from 50 to 138 gives X88.
  reply("RoleBaseServlet", R"({"errorCode": {"code": 0}, "role": {"coin": 138,
                               "operatingReward": [1, 1, 1, 1, 1, 1, 1, 1]}})");
  pane->redEnvelopeClicked(nullptr, 0);
  EXPECT_TRUE(gm->isIndicatorActived());
  // Decodes to data={"type":7}. It is sent within the click, before a frame is stepped.
  EXPECT_EQ(bodies("RoleBaseServlet"), std::vector<std::string>{"data=%7B%22type%22%3A7%7D"});
  f.stepFrames(3);
  EXPECT_FALSE(gm->isIndicatorActived());
  EXPECT_EQ(User::Self()->coin, 138);
  EXPECT_EQ(dropCounts(), std::vector<std::string>{"X88"});
  pane->updateCountdown();
  EXPECT_EQ(named(pane, "_redEnvelopeIcon")->color(), kGrey);

  // A reply that leaves the gems as they were still shows its dialog, with 0.
  merge(R"({"role": {"operatingReward": [1, 1, 1, 1, 1, 1, 1, 0]}})");
  // Closes the first dialog, so that X88 is not found again next to the new count.
  confirmDrops();
  // The player already has 138 gems, so the gain is 138 − 138 = 0.
  reply("RoleBaseServlet", R"({"errorCode": {"code": 0}, "role": {"coin": 138}})");
  pane->redEnvelopeClicked(nullptr, 0);
  f.stepFrames(3);
  EXPECT_EQ(dropCounts(), std::vector<std::string>{"X0"});
  confirmDrops();
}

TEST_F(RedBagTest, ARefusalShowsItsTextAndMergesNothing) {
  ASSERT_NE(pane, nullptr);
  // The refusal carries a role with 999 gems on purpose. The player keeps the 50 from the set-up,
  // so the code must be looked at before anything is merged.
  reply("RoleBaseServlet", R"({"errorCode": {"code": 9, "desc": "envelope opened"}, "role": {"coin": 999}})");
  pane->redEnvelopeClicked(nullptr, 0);
  f.stepFrames(3);
  EXPECT_EQ(messages(), std::vector<std::string>{"envelope opened"});
  EXPECT_EQ(User::Self()->coin, 50);
  EXPECT_FALSE(gm->isIndicatorActived());
}

TEST_F(RedBagTest, TheGiftButtonOpensTheStoreOnItsGiftPane) {
  ASSERT_NE(pane, nullptr);
  merge(R"({"role": {"level": 60, "vipLevel": 5}})");
  pane->giftClicked(nullptr);
  EXPECT_EQ(StoreScene::defaultPane, StoreScene::kGifts);
  // Fixes the number behind kGifts too, so renumbering the panes shows up here.
  EXPECT_EQ(StoreScene::defaultPane, 2);
  EXPECT_EQ(gm->getCurrentSceneId(), kSceneStore);
}

namespace {

// The recharge window runs from 1 to 10 January and the return window from there to the 13th.
// DateTime takes the day first, then month and year.
struct RefundTest : TimedScreenTest {
  void SetUp() override {
    TimedScreenTest::SetUp();
    WorldParPrototype& w = WorldParPrototype::shared();
    w.refundRechargeBegin = DateTime(1, 1, 2026, 0, 0, 0);
    w.refundRechargeEnd = DateTime(10, 1, 2026, 0, 0, 0);
    // The same moment as the end of the recharge window, so the two phases follow each other
    // without a gap.
    w.refundReturnBegin = DateTime(10, 1, 2026, 0, 0, 0);
    w.refundReturnEnd = DateTime(13, 1, 2026, 0, 0, 0);
  }
  // The tests set the clock and the player's data first, because the screen draws its times and
  // slots from them as it opens.
  ConsumptionRefundScene* open() {
    start(kSceneConsumptionRefund);
    f.stepFrames(2);
    return onStage<ConsumptionRefundScene>();
  }
  // Slots count from 1. Inside a slot, tag 1 is the label with its number, tag 2 the button and
  // tag 3 the part tinted white or grey. A missing slot node gives null.
  static engine::Node* slotPart(ConsumptionRefundScene* screen, int slot, int tag) {
    engine::Node* node = named(screen, "_returnRewardNodes" + std::to_string(slot));
    return node ? node->childByTag(1)->childByTag(tag) : nullptr;
  }
  // A missing part, or one that is not a button, counts as disabled.
  static bool enabled(ConsumptionRefundScene* screen, int slot) {
    auto* button = dynamic_cast<engine::PushButton*>(slotPart(screen, slot, 2));
    return button && button->isEnabled();
  }
  // 2026-01-10 00:00:00 UTC, the return window's begin.
  static constexpr std::int64_t kReturnBegin = 1768003200;
};

}  // namespace

// From one full day on, the days are cut down and the hours dropped: 27 hours read 1天. Twenty
// seconds short of a day, the text is that of countdownUpToMinute.
TEST_F(RefundTest, TheTimeLeftIsWholeDaysFromOneDayOnAndTheMinuteCountdownBelow) {
  const DateTime now(1, 1, 2026, 0, 0, 0);
  struct Case {
    long long seconds;
    std::string text;
  } cases[] = {{kDay + 3 * 3600, "1天"},
               {2 * kDay, "2天"},
               {kDay, "1天"},
               {kDay - 20, countdownUpToMinute(static_cast<int>(kDay - 20))}};
  for (const Case& c : cases) {
    DateTime end = now;
    end.AddSeconds(c.seconds);
    EXPECT_EQ(ConsumptionRefundScene::leftText(end, now), c.text) << c.seconds;
  }
}

TEST_F(RefundTest, InTheRechargeWindowTheSpentGemsAndItsTimeShowAndNoSlotOpens) {
  merge(R"({"role": {"totalCostCoin": 340, "operatingReward": [0, 0, 0, 0, 0, 0, 0, 0]}})");
  // 27 hours before the recharge window ends, which the label must round down to one day.
  serverAt(kReturnBegin - kDay - 3 * 3600);
  ConsumptionRefundScene* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(text(named(screen, "_totalCostCoinLabel")), "340");
  EXPECT_TRUE(shown(named(screen, "_leftRechargeDayLabel")));
  EXPECT_TRUE(shown(named(screen, "_leftRechargeTitleLabel")));
  EXPECT_EQ(text(named(screen, "_leftRechargeDayLabel")), "1天");
  EXPECT_FALSE(shown(named(screen, "_leftReturnDayLabel")));
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(text(slotPart(screen, k, 1)), std::to_string(k));
    EXPECT_FALSE(enabled(screen, k)) << k;
  }
  // The clock is now inside the return window, yet the label keeps the text it was given when the
  // screen was drawn.
  serverAt(kReturnBegin + 100);
  EXPECT_EQ(text(named(screen, "_leftRechargeDayLabel")), "1天") << "the time text does not tick";
}

// Three things must hold for a slot: the time lies after the window's begin, some gems were spent,
// and its own entry is 0. Each case breaks one of them, the middle one for slot 2 alone.
TEST_F(RefundTest, SlotsOpenStrictlyInsideTheReturnWindowWithGemsSpentAndUntaken) {
  struct Case {
    std::int64_t now;
    int spent;
    std::vector<bool> open;
  } cases[] = {
      {kReturnBegin, 50, {false, false, false, false, false, false, false}},
      {kReturnBegin + 1, 50, {true, false, true, true, true, true, true}},
      {kReturnBegin + 1, 0, {false, false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    // Slot k reads entry k − 1, so the 1 in second place closes slot 2. The eighth entry has no
    // slot here.
    merge(R"({"role": {"totalCostCoin": )" + std::to_string(c.spent) +
          R"(, "operatingReward": [0, 1, 0, 0, 0, 0, 0, 0]}})");
    serverAt(c.now);
    // Opened again for each case, so the slots are drawn from the data and time just set.
    ConsumptionRefundScene* screen = open();
    ASSERT_NE(screen, nullptr);
    for (int k = 1; k <= 7; ++k) {
      const bool open = c.open[static_cast<std::size_t>(k - 1)];
      EXPECT_EQ(enabled(screen, k), open) << c.now << " slot " << k;
      EXPECT_EQ(slotPart(screen, k, 3)->color(), open ? kWhite : kGrey) << c.now << " slot " << k;
    }
  }
}

TEST_F(RefundTest, AClaimPostsItsSlotShowsTheGemsAndDrawsAgain) {
  merge(R"({"role": {"coin": 10, "totalCostCoin": 50, "operatingReward": [0, 0, 0, 0, 0, 0, 0, 0]}})");
  // One day into a window of three, which leaves the two days expected below.
  serverAt(kReturnBegin + kDay);
  ConsumptionRefundScene* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(shown(named(screen, "_leftReturnDayLabel")));
  EXPECT_EQ(text(named(screen, "_leftReturnDayLabel")), "2天");
  // The third entry turns to 1 and the gems go from 10 to 40, so the dialog must show X30.
  reply("RoleBaseServlet", R"({"errorCode": {"code": 0}, "role": {"coin": 40,
                               "operatingReward": [0, 0, 1, 0, 0, 0, 0, 0]}})");
  auto* button = dynamic_cast<engine::PushButton*>(slotPart(screen, 3, 2));
  ASSERT_NE(button, nullptr);
  button->sendEvents(engine::ButtonEvent::TouchUpInside);
  EXPECT_TRUE(gm->isIndicatorActived());
  // Decodes to data={"id":3,"type":6}, with the slot's number counted from 1.
  EXPECT_EQ(bodies("RoleBaseServlet"), std::vector<std::string>{"data=%7B%22id%22%3A3%2C%22type%22%3A6%7D"});
  f.stepFrames(3);
  EXPECT_FALSE(gm->isIndicatorActived());
  EXPECT_EQ(dropCounts(), std::vector<std::string>{"X30"});
  // The reply redraws the slots: the claimed one closes and its neighbour, still untaken, stays
  // open.
  EXPECT_FALSE(enabled(screen, 3));
  EXPECT_TRUE(enabled(screen, 4));
  confirmDrops();

  reply("RoleBaseServlet", R"({"errorCode": {"code": 9, "desc": "slot taken"}})");
  // Sends the event straight to the button of slot 3, which is disabled by now, so that the
  // server's refusal can be seen. This needs the redraw to have kept the same button node.
  button->sendEvents(engine::ButtonEvent::TouchUpInside);
  f.stepFrames(3);
  EXPECT_EQ(messages(), std::vector<std::string>{"slot taken"});
}

TEST_F(RefundTest, WithoutTheActivityNoWindowOpens) {
  // Puts back the default parameters, which hold no dates. The time, the spent gems and the
  // untaken slots would otherwise open all seven.
  WorldParPrototype::shared() = WorldParPrototype();
  merge(R"({"role": {"totalCostCoin": 50, "operatingReward": [0, 0, 0, 0, 0, 0, 0, 0]}})");
  serverAt(kReturnBegin + 1);
  ConsumptionRefundScene* screen = open();
  ASSERT_NE(screen, nullptr);
  for (const char* name :
       {"_leftRechargeDayLabel", "_leftRechargeTitleLabel", "_leftReturnDayLabel", "_leftReturnTitleLabel"})
    EXPECT_FALSE(shown(named(screen, name))) << name;
  for (int k = 1; k <= 7; ++k) EXPECT_FALSE(enabled(screen, k)) << k;
}
