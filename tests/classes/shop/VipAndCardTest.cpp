// The VIP screen's rows and header, the monthly card's days and bonus, and the VIP task model's claims.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/GameNames.h"
#include "engine/scene/Node.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/PushButton.h"
#include "runtime/SceneIds.h"
#include "shop/MonthlyCardScene.h"
#include "shop/PayItem.h"
#include "shop/VipItem.h"
#include "shop/VipScene.h"
#include "shop/VipTaskModel.h"
#include "tests/classes/shop/ShopFixture.h"

namespace {

// Checks how shop tables and merged role data turn into what the VIP and monthly card screens
// show, and which requests they post. SetUp loads the texts and level thresholds that the cases
// read, so it runs before a row or screen is built. The screen cases merge role JSON, open the
// scene through the manager, step frames and read labels by member name. Claims are tested by
// scripting a servlet reply first, triggering the claim, then stepping frames so that the reply
// lands. The card cases also set the server clock before opening, because the days left are
// measured against it.
struct VipAndCardTest : ShopFixture {
  void SetUp() override {
    ShopFixture::SetUp();
    // A level's texts share a prefix: viplevel300 is the head entry of level 3 and 301 to 303 are
    // its lines. The head entries differ on purpose ("3 lines", "2", "none"), and level 4 has no
    // text at all, which must give the same empty row as level 1.
    texts(R"({"1": {"stringId": "viplevel300", "zh": "3 lines"}, "2": {"stringId": "viplevel301", "zh": "Arena"},
              "3": {"stringId": "viplevel302", "zh": "Energy"}, "4": {"stringId": "viplevel303", "zh": "Speed"},
              "5": {"stringId": "viplevel100", "zh": "none"}, "6": {"stringId": "viplevel200", "zh": "2"},
              "7": {"stringId": "viplevel201", "zh": "Two-one"}, "8": {"stringId": "viplevel202", "zh": "Two-two"},
              "9": {"stringId": "recharge6", "zh": "Monthly card"}})");
    // The thresholds are 0, 100, 200, 300 and 400, so a gem count to the next level can be worked
    // out by hand: level 3 starts at 300.
    for (int level = 0; level <= 4; ++level) vipLevel(level, level * 100);
    // Has to match the highest level loaded above, as the screen shows its top-level hint once the
    // role's level reaches it.
    WorldParPrototype::shared().maxviplv = 4;
  }
  // Pairs the given server time, turned into milliseconds, with the device time of this moment.
  void serverNow(long long seconds) { HttpHost::Host()->setClockPair(seconds * 1000, HttpHost::deviceTimeMs()); }
  // Returns null when the scene did not come up, so callers assert on the result before using it.
  MonthlyCardScene* openCard() {
    start(kSceneMonthlyCard);
    f.stepFrames(2);
    return onStage<MonthlyCardScene>();
  }
};

}  // namespace

TEST_F(VipAndCardTest, ALevelsRowIsFortyHighPerLineAndShowsItsLines) {
  struct Case {
    int level;
    float height;
    std::vector<std::string> lines;
  } cases[] = {{3, 195, {"Arena", "Energy", "Speed"}}, {1, 75, {}}, {4, 75, {}}, {2, 155, {"Two-one", "Two-two"}}};
  for (const Case& c : cases) {
    // The lookup is dereferenced unchecked, which holds because SetUp loads levels 0 to 4 and the
    // cases use 1 to 4.
    VipPrototype row = *DBTableBase<VipPrototype, int>::findByID(c.level);
    EXPECT_EQ(VipItem::CellSize(row), engine::Size(580, c.height)) << c.level;
    engine::Retained<VipItem> item(VipItem::make());
    ASSERT_NE(item, nullptr);
    item->updateUI(row);
    EXPECT_EQ(text(named(item.get(), "_vipLevel")), std::to_string(c.level));
    std::vector<std::string> shownLines;
    // Hidden labels are left out and the rest kept in child order, so the comparison covers both
    // the set of lines and their order.
    for (engine::Node* label : item->contents()->children())
      if (label->isVisible()) shownLines.push_back(text(label));
    EXPECT_EQ(shownLines, c.lines) << c.level << ": the other labels hidden";
  }
}

TEST_F(VipAndCardTest, TheVipScreenShowsTheGemsToTheNextLevelAndTheHintAtTheTop) {
  // Level 3 starts at 300, so 300 - 250 leaves the 50 gems expected below.
  merge(R"({"role": {"vipLevel": 2, "totalCoin": 250}})");
  start(kSceneVip);
  f.stepFrames(2);
  VipScene* vip = onStage<VipScene>();
  ASSERT_NE(vip, nullptr);
  EXPECT_EQ(vip->table()->cellCount(), 4) << "levels 1 to 4";
  EXPECT_EQ(vip->table()->cellFrame(2).size.height, 195) << "level 3's three lines";
  // Rows start at level 1, so index 2 is level 3. The item sits inside the cell under tag 1.
  auto* third = dynamic_cast<VipItem*>(vip->table()->cellAtIndex(2)->childByTag(1));
  ASSERT_NE(third, nullptr);
  engine::Rect box = third->boundingBox();
  EXPECT_FLOAT_EQ(box.origin.y + box.size.height, 195) << "the row's top at the cell's top";
  // 290 is half of the 580 row width.
  EXPECT_FLOAT_EQ(box.origin.x + box.size.width * 0.5f, 290) << "and its middle at the cell's";
  EXPECT_EQ(text(named(vip, "_curVipLevel")), "2");
  EXPECT_EQ(text(named(vip, "_nextVipLevel")), "3");
  EXPECT_EQ(text(named(vip, "_gemNum")), "50");
  EXPECT_FALSE(shown(named(vip, "_maxVipHint")));

  // Level 4 starts at 400, and 400 - 900 would be -500 without the lower bound of 0.
  merge(R"({"role": {"vipLevel": 3, "totalCoin": 900}})");
  vip->updateUI();
  EXPECT_EQ(text(named(vip, "_gemNum")), "0") << "past the next level's recharge: 0, not negative";
  // Level 4 equals maxviplv, so there is no next level left to count towards and the hint replaces
  // those labels.
  merge(R"({"role": {"vipLevel": 4}})");
  vip->updateUI();
  EXPECT_TRUE(shown(named(vip, "_maxVipHint")));
  EXPECT_FALSE(shown(named(vip, "_nextVipLevel")->parent()));
  EXPECT_FALSE(shown(named(vip, "_nextVipLevel")));
  EXPECT_FALSE(shown(named(vip, "_gemNum")));
  EXPECT_EQ(text(named(vip, "_curVipLevel")), "4");
  vip->onClickRecharge(nullptr);
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kScenePay; }, 3));
}

TEST_F(VipAndCardTest, TheCardsDaysLeftAreWholeDaysAndNeverNegative) {
  struct Case {
    long long expiresIn;
    // 36 hours are 1.5 days and count as 1, while 86399 seconds are one second short of a day and
    // count as 0. An expiry in the past, or at this very moment, gives 0 too.
    int days;
  } cases[] = {{-100, 0}, {0, 0}, {36 * 3600, 1}, {30 * 86400, 30}, {86399, 0}};
  for (const Case& c : cases) EXPECT_EQ(MonthlyCardScene::daysLeft(1000000 + c.expiresIn, 1000000), c.days);
}

TEST_F(VipAndCardTest, TheCardScreenShowsTheOfferTheDaysAndTakesTheBonusOnce) {
  // The id 6 also selects the title, through the text recharge6 loaded in SetUp.
  offer(6, 200, 1, 30, 1.0f, 300);
  serverNow(2000000);
  merge(R"({"role": {"monthVipTime": 2129600}})");  // 36 hours on
  MonthlyCardScene* card = openCard();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->offer().id, 6);
  EXPECT_EQ(text(named(card, "_leftDaysNum")), "1");
  PayItem* item = allIn<PayItem>(card).at(0);
  EXPECT_EQ(text(named(item, "_monthCardTitleLabel")), "Monthly card");
  EXPECT_TRUE(shown(named(item, "_cardBoughtLabel")));
  EXPECT_EQ(text(named(item, "_cardValidDaysNum")), "1");
  auto* get = static_cast<engine::PushButton*>(named(card, "_getButton"));
  EXPECT_TRUE(get->isEnabled());
  EXPECT_FALSE(shown(named(card, "_alreadyTakenToday")));
  EXPECT_TRUE(shown(named(card, "_getFollowHelp")));

  // The reply carries a limit entry with count 1 but no drop object, so the screen has to reach
  // its taken state without any reward to show.
  reply("RoleBaseServlet", R"({"errorCode": {"code": 0}, "role": {"coin": 100},
                               "limit": [{"limitType": 2, "count": 1, "modifyType": 1}]})");
  card->getClicked(nullptr, 0);
  // The indicator is up as soon as the post is out, and goes down once the stepped frames have
  // delivered the reply.
  EXPECT_TRUE(gm->isIndicatorActived());
  // The body is the URL-encoded JSON {"type":12}. Comparing the whole list also proves that a
  // single post was made.
  EXPECT_EQ(bodies("RoleBaseServlet"), std::vector<std::string>{"data=%7B%22type%22%3A12%7D"});
  f.stepFrames(3);
  EXPECT_FALSE(gm->isIndicatorActived());
  EXPECT_FALSE(get->isEnabled()) << "taken, without drops in the reply";
  EXPECT_TRUE(shown(named(card, "_alreadyTakenToday")));
  EXPECT_FALSE(shown(named(card, "_getFollowHelp")));

  reply("RoleBaseServlet", R"({"errorCode": {"code": 9, "desc": "today's gems are taken"}})");
  // The button is disabled by now, so the handler is called directly to get a second claim out.
  // The refusal must show the server's text and take the indicator down as well.
  card->getClicked(nullptr, 0);
  f.stepFrames(3);
  EXPECT_EQ(messages(), std::vector<std::string>{"today's gems are taken"});
  EXPECT_FALSE(gm->isIndicatorActived());
}

TEST_F(VipAndCardTest, AnExpiredCardShowsNoDaysAndTheNotBoughtMark) {
  offer(6, 200, 1);
  serverNow(5000000);
  // The expiry lies 1000000 seconds before the server clock, so the difference is negative and the
  // label must still read 0.
  merge(R"({"role": {"monthVipTime": 4000000}})");
  MonthlyCardScene* card = openCard();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(text(named(card, "_leftDaysNum")), "0");
  PayItem* item = allIn<PayItem>(card).at(0);
  EXPECT_TRUE(shown(named(item, "_cardNotBoughtLabel")));
  EXPECT_FALSE(shown(named(item, "_cardBoughtLabel")));
  card->buyClicked(nullptr);
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kScenePay; }, 3));
}

TEST_F(VipAndCardTest, TheTaskModelClaimsAndRatesThroughTheVipServlet) {
  auto model = VipTaskModel::make();
  std::vector<std::string> posted;
  engine::Retained<engine::Node> watcher(engine::Node::create());
  for (const char* name : {notification::kVipTaskGotReward, notification::kVipTaskGetRewardFailed})
    engine::Notifier::shared().observe(watcher.get(), name, [&, name](engine::RefCounted* payload) {
      // The cast gives null for a missing payload or one of another type, and then the name is
      // recorded alone. A failure brings its text along, as in "VipTaskGetRewardFailed nothing".
      auto* text = dynamic_cast<engine::BoxedString*>(payload);
      posted.push_back(std::string(name) + (text ? " " + text->value() : ""));
    });
  // This one script answers both posts below, which is why two success notifications are expected.
  reply("VipServlet", R"({"errorCode": {"code": 0}, "vipTask": [{"taskId": 4, "status": 1, "value": 3}],
                          "drop": {"coin": 5}, "role": {"coin": 15}})");
  model->getReward(4);
  model->getEvaluation(42);
  // Decoded, the bodies are {"type":2,"id":4} for the claim and {"type":3,"id":42} for the rating,
  // in the order of the calls.
  EXPECT_EQ(bodies("VipServlet"), (std::vector<std::string>{"data=%7B%22type%22%3A2%2C%22id%22%3A4%7D",
                                                            "data=%7B%22type%22%3A3%2C%22id%22%3A42%7D"}));
  f.stepFrames(3);
  EXPECT_EQ(posted, (std::vector<std::string>{"VipTaskGotReward", "VipTaskGotReward"}));
  EXPECT_TRUE(model->hasTakenReward(4));
  EXPECT_EQ(model->tasks().at(4).value, 3);
  EXPECT_EQ(model->lastReply()["drop"]["coin"].asInt(), 5);
  EXPECT_EQ(User::Self()->coin, 15);
  reply("VipServlet", R"({"errorCode": {"code": 9, "desc": "nothing"}})");
  model->getReward(5);
  f.stepFrames(3);
  EXPECT_EQ(posted.back(), "VipTaskGetRewardFailed nothing");
  EXPECT_TRUE(model->hasTakenReward(4)) << "a refusal changes no state";
  // The observer lambda refers to the local list of posts, so it is removed before that list goes
  // out of scope.
  engine::Notifier::shared().removeAll(watcher.get());
}
