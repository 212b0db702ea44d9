// The recharge screen against scripted replies: its offers per channel, the prices, the channel's orders, the
// "QQ" order servlet and the poll's time-out on the stepped clock.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/GameNames.h"
#include "data/User.h"
#include "engine/base/Clock.h"
#include "engine/services/Notifier.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/ListCell.h"
#include "runtime/SceneIds.h"
#include "shop/PayItem.h"
#include "shop/PayScene.h"
#include "tests/classes/shop/ShopFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Adds to the shop fixture what the recharge tests share: the texts they look for, a way to open
// the screen, readers for its offer list and cells, and a decoder for the orders that the Java
// bridge recorded.
struct PaySceneTest : ShopFixture {
  // The text recharge9 becomes the "desc" of the order for product 9, error16 is the question
  // asked at the time-out, and error17 is the hint shown once the gems have come.
  void SetUp() override {
    ShopFixture::SetUp();
    texts(R"({"1": {"stringId": "recharge9", "zh": "Nine"}, "2": {"stringId": "error16", "zh": "Keep waiting?"},
              "3": {"stringId": "error17", "zh": "Arrived"}, "4": {"stringId": "msg_2", "zh": "No network"}})");
  }
  // Steps two frames before looking the screen up, so that it is on the stage by then. The lookup
  // can give null, which a test that uses the pointer should assert first. Each call starts the
  // scene again, so use the pointer from the latest call.
  PayScene* open() {
    start(kScenePay);
    f.stepFrames(2);
    return onStage<PayScene>();
  }
  // Keeps the order of the screen's own list, so comparing the result checks the sorting as well
  // as which offers are present.
  static std::vector<int> offerIds(const PayScene* pay) {
    std::vector<int> ids;
    for (const PayPrototype& row : pay->offers()) ids.push_back(row.id);
    return ids;
  }
  // Reads just the cells the grid has built and skips one whose child with tag 1 is not a PayItem.
  // For the full number of rows ask the grid's cellCount() instead.
  static std::vector<PayItem*> cells(PayScene* pay) {
    std::vector<PayItem*> items;
    for (engine::ListCell* cell : pay->grid()->builtCells())
      if (auto* item = dynamic_cast<PayItem*>(cell->childByTag(1))) items.push_back(item);
    return items;
  }
  // Gives null when no built cell carries the id. The grid keeps the item, so the pointer is good
  // only as long as its cell is.
  static PayItem* cellOf(PayScene* pay, int id) {
    for (PayItem* item : cells(pay))
      if (item->row().id == id) return item;
    return nullptr;
  }
  // The orders handed to the channel's "pay", parsed.
  static std::vector<Json::Value> orders() {
    // Collects from everything recorded since the last clearCalls(), so a test that counts orders
    // clears the record just before it buys. The first argument has to be a string holding JSON; a
    // missing argument or another type throws here.
    std::vector<Json::Value> out;
    for (const auto& call : platform::JavaBridge::shared().calls())
      if (call.classPath == ChannelHelperAndroid::kJavaClass && call.method == "pay")
        out.push_back(parse(std::get<std::string>(call.args.at(0))));
    return out;
  }
  // The one-time offers 201 (bought) and 202, the card and two ordinary ones, out of seat order.
  void offers() {
    // The arguments are id, type and seat. Sorted by seat the ids run 2, 3, 1, 4, 5, which differs
    // from the order of adding, so an unsorted list would fail the tests.
    offer(1, 0, 3);
    offer(2, 200, 1);
    offer(3, 201, 2);
    offer(4, 202, 4);
    offer(5, 0, 5);
    // A count of 1 for type 201 marks offer 3 as bought. Type 202 has no record, so offer 4 stays
    // unbought.
    merge(R"({"limit": [{"limitType": 201, "count": 1, "modifyType": 1}]})");
  }
};

}  // namespace

// The bought offer 3 is missing on desktop and stays in its seat, second, on the other three
// channels.
TEST_F(PaySceneTest, OneTimeOffersDropOutOnceBoughtExceptOnTheChannelsThatKeepThem) {
  // The offers and the cells are expected separately because the two Meslin channels still list
  // five offers while their grid has no cells.
  struct Case {
    const char* channel;
    std::vector<int> offers;
    int cells;
  } cases[] = {
      {"desktop", {2, 1, 4, 5}, 4},
      {"apple", {2, 3, 1, 4, 5}, 5},
      {"ios_meslin", {2, 3, 1, 4, 5}, 0},
      {"Meslin_And", {2, 3, 1, 4, 5}, 0},
  };
  offers();
  for (const Case& c : cases) {
    // The channel is set before the screen opens, since both the list and the grid depend on it.
    channel(c.channel);
    PayScene* pay = open();
    ASSERT_NE(pay, nullptr) << c.channel;
    EXPECT_EQ(offerIds(pay), c.offers) << c.channel << ": by seat";
    EXPECT_EQ(pay->grid()->cellCount(), c.cells) << c.channel;
  }
  // Of the four channels, apple is the one that keeps the bought offer and also draws cells, so
  // the looks of a bought and an unbought offer can be compared there.
  channel("apple");
  PayScene* pay = open();
  PayItem* bought = cellOf(pay, 3);
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(text(named(bought, "_gemNum")), "60") << "a plain gem count once bought";
  EXPECT_FALSE(shown(named(bought, "_recommendLabel")));
  EXPECT_FALSE(shown(named(bought, "_notBoughtLabel")));
  PayItem* open202 = cellOf(pay, 4);
  ASSERT_NE(open202, nullptr);
  // Offer 4 has the same 60 gems as offer 3 but is unbought, so its cell still advertises the
  // doubling and shows both labels.
  EXPECT_EQ(text(named(open202, "_gemNum")), "60*2");
  EXPECT_TRUE(shown(named(open202, "_recommendLabel")));
  EXPECT_TRUE(shown(named(open202, "_notBoughtLabel")));
  PayItem* card = cellOf(pay, 2);
  // The card of type 200 swaps the diamond header for its own node. Nothing merged here says that
  // the player owns one, hence the "not bought" label.
  EXPECT_TRUE(shown(named(card, "_monthCardNode")));
  EXPECT_FALSE(shown(named(card, "_diamondHeaderNode")));
  EXPECT_TRUE(shown(named(card, "_cardNotBoughtLabel")));
  EXPECT_FALSE(shown(named(card, "_cardBoughtLabel")));
}

TEST_F(PaySceneTest, ABoughtOneTimeOfferLeavesTheGridAtTheNextRefresh) {
  channel("desktop");
  offers();
  PayScene* pay = open();
  ASSERT_EQ(offerIds(pay), (std::vector<int>{2, 1, 4, 5}));
  // Type 202 now counts as bought too. The merge changes the player's data, and the notification
  // posted next tells the open screen about it.
  merge(R"({"limit": [{"limitType": 202, "count": 1, "modifyType": 1}]})");
  engine::Notifier::shared().post(notification::kRoleUpdated);
  // No frame is stepped after the post, so the list and the grid must be rebuilt inside the
  // notification's handler.
  EXPECT_EQ(offerIds(pay), (std::vector<int>{2, 1, 5}));
  EXPECT_EQ(pay->grid()->cellCount(), 3);
}

// Prices are whole numbers after the discount: 199 × 0.85 = 169.15 becomes 169.
TEST_F(PaySceneTest, TheDiscountedPriceKeepsItsUnitInTheOrderAndTheCell) {
  channel("desktop");
  offer(9, 0, 1, 199, 0.85f, 1990);
  // The float 0.9f lies slightly below 0.9, so a product taken in double precision is about
  // 26.9999993, and simply cutting off the fraction would show 26.
  offer(8, 0, 2, 30, 0.9f);
  PayScene* pay = open();
  ASSERT_NE(cellOf(pay, 9), nullptr);
  EXPECT_EQ(text(named(cellOf(pay, 9), "_price")), "￥ 169");
  EXPECT_EQ(text(named(cellOf(pay, 8), "_price")), "￥ 27") << "30 × 0.9 loses no unit";
  // Drops the calls made while the screen opened, so the count below covers the purchase alone.
  platform::JavaBridge::shared().clearCalls();
  cellOf(pay, 9)->buy();
  auto sent = orders();
  ASSERT_EQ(sent.size(), 1u);
  // The price is the discounted 169 and not the 199 of the row, while coinNum stays at the full
  // 1990.
  Json::Value expected = parse(R"({"prodId": 9, "price": 169, "coinNum": 1990, "desc": "Nine", "prodId_ios": "ios.9",
                                   "prodId_google": "google.9", "useruid": 10002, "tao_can": "",
                                   "charge_multiple": 1})");
  EXPECT_EQ(sent[0], expected);
  EXPECT_FALSE(gm->isIndicatorActived()) << "no spinner until the channel answers";
  EXPECT_TRUE(http->requests().empty());

  // The amount is the same 169 throughout; the channel decides the currency text before it.
  for (const auto& [flag, price] : std::vector<std::pair<const char*, const char*>>{
           {"91", "91豆 169"}, {"ios_meslin", "NT $169"}, {"Meslin_And", "NT $169"}, {"apple", "￥ 169"}}) {
    channel(flag);
    // Both rows have type 0, and the expected 169 shows that findByType gives row 9, the first one
    // added. The cell is made outside any grid, so the Retained keeps it alive for the check.
    engine::Retained<PayItem> cell(PayItem::make(*PayPrototype::findByType(0), nullptr));
    EXPECT_EQ(text(named(cell.get(), "_price")), price) << flag;
  }
}

TEST_F(PaySceneTest, TheChannelPageGetsTheFirstRowWithoutPriceGemsAndText) {
  channel("ios_meslin");
  // Row 7 is added first but has the later seat, 9 against 1, so the order shows whether the file
  // order or the seat order picks the product.
  offer(7, 0, 9, 60);
  offer(3, 0, 1, 30);
  PayScene* pay = open();
  platform::JavaBridge::shared().clearCalls();
  pay->openHalvernPayUI(nullptr);
  auto sent = orders();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], parse(R"({"prodId": 7, "prodId_ios": "ios.7", "prodId_google": "google.7", "useruid": 10002,
                               "tao_can": "", "charge_multiple": 1})"))
      << "the first row in file order";
}

TEST_F(PaySceneTest, AZoneOfZeroSendsNothingAndConfirmReturnsToLogin) {
  channel("desktop");
  offer(1, 0, 1);
  PayScene* pay = open();
  // Set after the screen has opened, so it is the purchase itself that must notice the zone.
  User::Self()->zoneId = 0;
  platform::JavaBridge::shared().clearCalls();
  pay->buyClicked(pay->offers().front());
  // The two frames bring the dialog up, and would also give a request or an order the time to
  // appear.
  f.stepFrames(2);
  EXPECT_TRUE(orders().empty());
  EXPECT_TRUE(http->requests().empty());
  ASSERT_EQ(messages(), std::vector<std::string>{"数据异常需要重新登陆"});
  // The change of scene takes several frames, so the test steps until the login scene is on top
  // instead of checking at once.
  onStage<ErrorDialog>()->confirmClicked(nullptr, 0);
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneLogin; }, 3));
}

TEST_F(PaySceneTest, TheQQOrderGoesThroughTheServerAndATokenReachesThePayment) {
  channel("QQ");
  const std::string info = R"({"openid":"o-77","openkey":"k-77","pf":"qq"})";
  // Stands in for the channel's Java method. The lambda holds its own copy of the text, which the
  // request must later carry byte for byte as its body.
  platform::JavaBridge::shared().installStatic(ChannelHelperAndroid::kJavaClass, "getInfo", "()Ljava/lang/String;",
                                               [info](const platform::JavaArgs&) { return platform::JavaValue(info); });
  offer(2, 0, 1);
  PayScene* pay = open();
  testing_support::LogCapture logs;
  // The reply is scripted before the click because the request leaves inside buyClicked, as the
  // count of 1 without a frame in between shows.
  reply("PlatCreateOrderServlet", R"({"errorCode": {"code": 0}, "data": {"token": "tok-5", "url_params": "u=1"}})");
  platform::JavaBridge::shared().clearCalls();
  pay->buyClicked(pay->offers().front());
  EXPECT_TRUE(gm->isIndicatorActived());
  ASSERT_EQ(http->requests().size(), 1u);
  // This refers into the host's record, so it is read before the second order adds another
  // request.
  const auto& sent = http->requests()[0];
  EXPECT_EQ(sent.url, "http://zone.test/PlatCreateOrderServlet?gsessionId=S&plat=andqq&itemId=2&clusterId=0");
  EXPECT_EQ(std::string(sent.body.begin(), sent.body.end()), info) << "the channel's text, unchanged";
  // The payment waits for the servlet's reply, which arrives with the frames. The channel then
  // gets the reply's data object as it is, with no product fields added.
  f.stepFrames(3);
  auto paid = orders();
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0], parse(R"({"token": "tok-5", "url_params": "u=1"})"));
  EXPECT_TRUE(gm->isIndicatorActived()) << "until the channel answers";
  // Neither the openid from the channel's text nor the order's token may turn up in the log.
  EXPECT_FALSE(logs.containsText("o-77"));
  EXPECT_FALSE(logs.containsText("tok-5"));

  // A code other than 0 refuses the order. The bridge's record is not cleared in between, so a
  // count still at 1 means that just the first order reached the channel.
  reply("PlatCreateOrderServlet", R"({"errorCode": {"code": 12, "desc": "order refused"}})");
  pay->buyClicked(pay->offers().front());
  f.stepFrames(3);
  EXPECT_FALSE(gm->isIndicatorActived()) << "a refused order ends the spinner";
  EXPECT_EQ(messages(), std::vector<std::string>{"order refused"});
  EXPECT_EQ(orders().size(), 1u) << "no payment for a refused order";
}

TEST_F(PaySceneTest, APollWithoutChangeAtFourteenSecondsPollsAgainAndLaterTimesOut) {
  channel("desktop");
  offer(1, 0, 1);
  PayScene* pay = open();
  // Sets the state the polls are compared with. The scripted reply repeats the 100 gems, so each
  // poll that gets it sees no change.
  merge(R"({"role": {"coin": 100, "monthVipTime": 0}})");
  pay->buyClicked(pay->offers().front());
  reply("RoleBaseServlet", R"({"errorCode": {"code": 0}, "role": {"coin": 100}})");
  // The channel's success message starts the polling: the first request leaves within the post,
  // and the stamp takes the time in whole seconds. The body decodes to data={"type":10}.
  engine::Notifier::shared().post(notification::kPayAsynSucceeded);
  EXPECT_TRUE(gm->isIndicatorActived());
  std::int64_t stamp = pay->pollStamp();
  EXPECT_EQ(stamp, engine::Clock::wallMs() / 1000);
  ASSERT_EQ(bodies("RoleBaseServlet"), std::vector<std::string>{"data=%7B%22type%22%3A10%7D"});
  // The reply comes at exactly 14 s: one more poll 2 s later.
  engine::Clock::advance(14000 - (engine::Clock::wallMs() - stamp * 1000));
  // A step of zero delivers the reply without moving the clock. No box appears, so the limit
  // counts as passed only beyond 14 s.
  f.step(0);
  EXPECT_TRUE(messages().empty());
  f.stepFor(1.9f);
  EXPECT_EQ(bodies("RoleBaseServlet").size(), 1u);
  // Now 2.1 s have gone by since the reply, which is past the 2 s pause between polls.
  f.stepFor(0.2f);
  EXPECT_EQ(bodies("RoleBaseServlet").size(), 2u) << "the second poll";
  f.stepFrames(3);  // its reply, now past 14 s
  EXPECT_EQ(messages(), std::vector<std::string>{"Keep waiting?"});
  EXPECT_FALSE(gm->isIndicatorActived());
  // Longer than the 2 s pause, so polling that was still running would have sent a third request.
  f.stepFor(3);
  EXPECT_EQ(bodies("RoleBaseServlet").size(), 2u) << "no poll while the box asks";

  onStage<ErrorDialog>()->confirmClicked(nullptr, 0);
  f.stepFrames(3);
  EXPECT_EQ(bodies("RoleBaseServlet").size(), 3u) << "the confirm polls at once";
  EXPECT_EQ(pay->pollStamp(), engine::Clock::wallMs() / 1000) << "with a new stamp";
  EXPECT_TRUE(gm->isIndicatorActived());

  // The confirm's own poll still got the unchanged 100, so it takes a fourth poll to see 160 and
  // end the waiting.
  reply("RoleBaseServlet", R"({"errorCode": {"code": 0}, "role": {"coin": 160}})");
  // Scripted ahead because the arrival of the gems makes the screen ask for the player's full
  // data, with an empty body.
  reply("EnterGameServlet", R"({"errorCode": {"code": 0}, "role": {"coin": 160, "level": 21}})");
  f.stepFor(2.2f);
  EXPECT_EQ(User::Self()->coin, 160);
  std::vector<std::string> tips = hints();
  EXPECT_NE(std::find(tips.begin(), tips.end(), "Arrived"), tips.end());
  ASSERT_EQ(bodies("EnterGameServlet"), std::vector<std::string>{""});
  f.stepFrames(3);
  EXPECT_EQ(User::Self()->level, 21) << "the refresh is merged";
  EXPECT_FALSE(gm->isIndicatorActived());
  f.stepFor(3);
  // The four are the first poll, the repeat after 2 s, the one on confirm and the one that saw the
  // change.
  EXPECT_EQ(bodies("RoleBaseServlet").size(), 4u) << "polling ended";
}

TEST_F(PaySceneTest, AFailedPaymentShowsItsTextAndEndsThePolling) {
  channel("desktop");
  offer(1, 0, 1);
  PayScene* pay = open();
  reply("RoleBaseServlet", R"({"errorCode": {"code": 0}})");
  engine::Notifier::shared().post(notification::kPayAsynSucceeded);
  EXPECT_TRUE(pay->isPolling());
  // The failure message brings its text along as a boxed string, and the dialog shows that text.
  engine::Notifier::shared().post(notification::kPayAsynFailed, engine::BoxedString::create("card declined"));
  f.stepFrames(2);
  EXPECT_FALSE(pay->isPolling());
  EXPECT_FALSE(gm->isIndicatorActived());
  EXPECT_EQ(messages(), std::vector<std::string>{"card declined"});
  // Waits for twice the pause between polls, so a poll left scheduled would raise the count above
  // 1.
  f.stepFor(4);
  EXPECT_EQ(bodies("RoleBaseServlet").size(), 1u);
}

TEST_F(PaySceneTest, TheToggleSwitchesToTheVipTableScrolledToTheLevel) {
  channel("desktop");
  offer(1, 0, 1);
  // Level n needs n × 100 gems in total. With 250 so far and level 4 next, the screen must show
  // 400 − 250 = 150 still to go.
  for (int level = 0; level <= 5; ++level) vipLevel(level, level * 100);
  WorldParPrototype::shared().maxviplv = 5;
  merge(R"({"role": {"vipLevel": 3, "totalCoin": 250, "coin": 40}})");
  PayScene* pay = open();
  EXPECT_EQ(text(named(pay, "_curGem")), "40");
  EXPECT_EQ(text(named(pay, "_vipLevelNow")), "3");
  EXPECT_EQ(text(named(pay, "_vipLevelNext")), "4");
  EXPECT_EQ(text(named(pay, "_gemNum")), "150");
  EXPECT_FALSE(shown(named(pay, "_maxVipHint")));
  engine::CellList* vip = pay->vipTable();
  ASSERT_NE(vip, nullptr);
  EXPECT_FALSE(vip->isVisible());
  EXPECT_FALSE(shown(named(pay, "_qianWangChongZhi")));
  EXPECT_EQ(vip->cellCount(), 5) << "the levels above 0";
  // The toggle swaps the offer grid for the VIP table, and the two captions of the button change
  // places with them.
  pay->toggleButton(nullptr);
  EXPECT_TRUE(vip->isVisible());
  EXPECT_FALSE(shown(named(pay, "_tableViewHolder")));
  EXPECT_TRUE(shown(named(pay, "_qianWangChongZhi")));
  EXPECT_FALSE(shown(named(pay, "_chaKanTeQuan")));
  float rowHeight = vip->cellFrame(0).size.height;
  // Level 0 has no row, so level 3 sits at index 2 and two rows lie before it.
  EXPECT_FLOAT_EQ(vip->offset().y, vip->minOffset().y + 2 * rowHeight) << "levels 1 and 2 scrolled past";
  pay->toggleButton(nullptr);
  EXPECT_FALSE(vip->isVisible());
  EXPECT_TRUE(shown(named(pay, "_chaKanTeQuan")));
  // If a toggle added to the present offset, the table would now be four rows down instead of two.
  EXPECT_FLOAT_EQ(vip->offset().y, vip->minOffset().y + 2 * rowHeight) << "each toggle scrolls from the start";

  // Level 5 equals maxviplv, so there is no next level: its number and the missing gems are
  // hidden, and the hint for the highest level takes their place.
  merge(R"({"role": {"vipLevel": 5, "totalCoin": 900}})");
  pay->updateUI();
  EXPECT_TRUE(shown(named(pay, "_maxVipHint")));
  EXPECT_FALSE(shown(named(pay, "_vipLevelNext")));
  EXPECT_FALSE(shown(named(pay, "_gemNum")));
  EXPECT_EQ(text(named(pay, "_vipLevelNow")), "5");
}
