// The store and its purchase dialog against scripted replies: the rising cost, the count limits and steps, the
// VIP gate, the pane it reopens on, the gem check and a purchase's reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/GameNames.h"
#include "data/ItemPrototype.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapItem.h"
#include "runtime/GameEventManager.h"
#include "runtime/GemNotEnoughDialog.h"
#include "runtime/SceneIds.h"
#include "shop/StoreBuy.h"
#include "shop/StoreItem.h"
#include "shop/StoreScene.h"
#include "tests/classes/shop/ShopFixture.h"

namespace {

// What the bus heard of purchases, as "item count cost currency".
class BuyRecorder : public GameEventListener {
 public:
  // The list is shared between the recorder and the test, so the test can read what was heard
  // without keeping a pointer to the listener it registers.
  explicit BuyRecorder(std::shared_ptr<std::vector<std::string>> heard) : _heard(std::move(heard)) {}
  void onBuyItem(int itemId, int count, int price, int currency) override {
    _heard->push_back(std::to_string(itemId) + " " + std::to_string(count) + " " + std::to_string(price) + " " +
                      std::to_string(currency));
  }

 private:
  std::shared_ptr<std::vector<std::string>> _heard;
};

// Rows, quotas and purchase counts are set up through the helpers below, and each test then opens
// the store or builds the dialog alone. Rows default to currency 2, which is paid from the role's
// "coin"; currency 1 is paid from "gold".
struct StoreSceneTest : ShopFixture {
  void SetUp() override {
    ShopFixture::SetUp();
    // The pane to open on is a static that outlives a scene, so a test that switches panes would
    // change where the next one starts. It is put back here and again in TearDown.
    StoreScene::defaultPane = StoreScene::kItems;
    texts(R"({"1": {"stringId": "error11", "zh": "Bought"}, "2": {"stringId": "msg_2", "zh": "No network"}})");
    // VIP 2 may buy 20 units in limit group 1. The player is merged in at VIP 2 on the next line,
    // so rows with team 1 start from this quota.
    vipLevel(2, 0, {{1, 20}});
    merge(R"({"role": {"vipLevel": 2, "coin": 500, "gold": 100}})");
    for (int id : {100001, 100002, 100003}) {
      ItemPrototype row;
      row.itemName = "Item_" + std::to_string(id);
      DBTableBase<ItemPrototype, int>::addData(id, row);
    }
  }
  void TearDown() override {
    DBTableBase<ItemPrototype, int>::clear();
    StoreScene::defaultPane = StoreScene::kItems;
    ShopFixture::TearDown();
  }
  // Registers the row in the store table and also returns it, so a test can open the store on the
  // table or hand the row straight to the dialog. The seat decides the pane and the place in it,
  // team names the limit group (0 for none), and add is the price rise per unit already bought.
  static StorePrototype goods(int id, int seat, int price, int team = 0, int add = 0, float discount = 1.0f,
                              int viplv = 0, int currency = 2, int item = 100001) {
    StorePrototype row;
    row.id = id;
    row.item = item;
    row.seat = seat;
    row.price = price;
    row.limitteam = team;
    row.limitsaleadd = add;
    row.discount = discount;
    row.viplv = viplv;
    row.currencyType = currency;
    DBTableBase<StorePrototype, int>::addData(id, row);
    return row;
  }
  // Puts the number of units already bought in a limit group into the player's data. Both the
  // quota left and the rising price are worked out from it, so it has to run before the dialog or
  // store that reads it is built.
  static void bought(int team, int count) {
    merge(R"({"limit": [{"limitType": )" + std::to_string(team) + R"(, "count": )" + std::to_string(count) +
          R"(, "modifyType": 1}]})");
  }
  // Builds the purchase dialog directly from a row without opening the store, for checks of counts
  // and costs that need no scene.
  static engine::Retained<StoreBuy> dialog(const StorePrototype& row) {
    return engine::Retained<StoreBuy>(StoreBuy::make(row));
  }
  // Gives the scene two frames to come up before looking for it. The result can be null, so a test
  // should assert on it before use.
  StoreScene* open() {
    start(kSceneStore);
    f.stepFrames(2);
    return onStage<StoreScene>();
  }
  // Lists row ids in the order of the built cells, with the row widget found as the child tagged
  // 1. A pane that has not been shown has no table and gives an empty list, the same as a pane
  // without rows.
  static std::vector<int> rowsOf(StoreScene* store, StoreScene::Pane pane) {
    std::vector<int> ids;
    if (engine::CellList* table = store->paneTable(pane))
      for (engine::ListCell* cell : table->builtCells())
        if (auto* item = dynamic_cast<StoreItem*>(cell->childByTag(1))) ids.push_back(item->row().id);
    return ids;
  }
  // Searches the whole store, not one pane, and gives null when no built cell holds the row. Look
  // a row up again after the table reloads rather than keeping the pointer.
  static StoreItem* rowItem(StoreScene* store, int id) {
    for (StoreItem* item : allIn<StoreItem>(store))
      if (item->row().id == id) return item;
    return nullptr;
  }
};

}  // namespace

// With three bought, the next units cost 100 + 3 × 10 = 130 and 140, so two cost 270, and 243 at a
// discount of 0.9. The discount applies to the sum of the rising prices.
TEST_F(StoreSceneTest, TheCostRisesWithWhatWasBoughtAndTheDiscountKeepsItsUnits) {
  bought(1, 3);
  struct Case {
    float discount;
    int cost;
  } cases[] = {{1.0f, 270}, {0.9f, 243}};
  for (const Case& c : cases) {
    auto buy = dialog(goods(1, 1001, 100, 1, 10, c.discount));
    buy->plusClicked(nullptr);
    ASSERT_EQ(buy->count(), 2);
    EXPECT_EQ(buy->calcCost(), c.cost) << c.discount;
    EXPECT_EQ(text(named(buy.get(), "_cost")), std::to_string(c.cost));
  }
  // As a float, 0.9 is slightly below its decimal value, so a product worked out in double and cut
  // to an integer would lose a whole unit of currency.
  auto plain = dialog(goods(2, 1002, 30, 0, 0, 0.9f));
  EXPECT_EQ(plain->calcCost(), 27) << "30 × 0.9 is 27, not 26";
}

// The most is what remains of the quota, capped at 999: 1600 − 100 leaves 1500 and is cut to 999,
// while 20 − 15 leaves 5. A row outside any limit group gets the cap itself.
TEST_F(StoreSceneTest, TheCountStaysWithinTheQuotaLeftOr999) {
  struct Case {
    const char* what;
    int team, quota, bought, max;
  } cases[] = {
      {"no quota", 0, 0, 0, 999},
      {"1500 left", 1, 1600, 100, 999},
      {"5 left", 1, 20, 15, 5},
      {"none left", 1, 20, 20, 0},
  };
  for (const Case& c : cases) {
    // SetUp already gave VIP 2 a quota of 20, so the table is emptied before each case puts in its
    // own.
    DBTableBase<VipPrototype, int>::clear();
    vipLevel(2, 0, {{1, c.quota}});
    bought(1, c.bought);
    auto buy = dialog(goods(3, 1003, 10, c.team, 1));
    EXPECT_EQ(buy->maxBuyNum(), c.max) << c.what;
    EXPECT_EQ(buy->count(), std::min(1, c.max)) << c.what << ": opens at one unit";
    // The dialog opens at 1, so the step of ten leads to 11 unless the most is lower. With nothing
    // left the count stays at 0 and the OK button is off.
    buy->plus2Clicked(nullptr);
    EXPECT_EQ(buy->count(), std::min(11, c.max)) << c.what;
    EXPECT_EQ(static_cast<engine::TapItem*>(named(buy.get(), "_okButton"))->isEnabled(), c.max > 0) << c.what;
  }
  DBTableBase<VipPrototype, int>::clear();
  vipLevel(1, 0);
  merge(R"({"role": {"vipLevel": 1}})");
  bought(1, 0);
  EXPECT_EQ(dialog(goods(4, 1004, 10, 1))->maxBuyNum(), 1) << "no quota entry counts as 1";
}

// Eight of the 20 are bought, so 12 is the most. The presses run on one dialog and each count
// follows from the one before: 1 + 10 = 11, then 12, where further plus steps stop; 12 − 10 = 2,
// then 1, and the next step of ten stops at 0 instead of going negative.
TEST_F(StoreSceneTest, TheStepsMoveByOneAndTenWithinZeroAndTheMost) {
  vipLevel(2, 0, {{1, 20}});
  bought(1, 8);  // 12 left
  auto buy = dialog(goods(5, 1005, 10, 1, 0));
  auto enabled = [&](const char* name) { return static_cast<engine::TapItem*>(named(buy.get(), name))->isEnabled(); };
  struct Step {
    void (StoreBuy::*press)(engine::Node*);
    int count;
  } steps[] = {{&StoreBuy::plus2Clicked, 11}, {&StoreBuy::plusClicked, 12},  {&StoreBuy::plusClicked, 12},
               {&StoreBuy::plus2Clicked, 12}, {&StoreBuy::minus2Clicked, 2}, {&StoreBuy::minusClicked, 1},
               {&StoreBuy::minus2Clicked, 0}, {&StoreBuy::minusClicked, 0},  {&StoreBuy::plus2Clicked, 10}};
  for (const Step& s : steps) {
    ((*buy).*s.press)(nullptr);
    EXPECT_EQ(buy->count(), s.count);
    EXPECT_EQ(text(named(buy.get(), "_num")), std::to_string(s.count));
    // Both plus buttons go off at the most and both minus buttons at zero. OK follows the minus
    // buttons, since a purchase of no units makes no sense.
    EXPECT_EQ(enabled("_plus"), s.count < 12);
    EXPECT_EQ(enabled("_plus2"), s.count < 12);
    EXPECT_EQ(enabled("_minus"), s.count > 0);
    EXPECT_EQ(enabled("_minus2"), s.count > 0);
    EXPECT_EQ(enabled("_okButton"), s.count > 0);
  }
  EXPECT_TRUE(shown(named(buy.get(), "_buyQuotaLeftNode")));
  // The label shows the quota left before this purchase. It still reads 12 although the last press
  // set the count to 10.
  EXPECT_EQ(text(named(buy.get(), "_buyQuotaLeftNode")->childByTag(1)), "12");
}

// The player is VIP 2 and row 6 asks for 3, so it stays listed but locked. Row 7 has no VIP demand
// and shows the limited side: 20 + 2 × 5 = 30 for the next unit, and 20 − 2 = 18 left.
TEST_F(StoreSceneTest, ARowAboveThePlayersVipLevelShowsTheHintAndCannotBeBought) {
  goods(6, 1001, 80, 0, 0, 1.0f, 3);
  goods(7, 1002, 20, 1, 5);
  bought(1, 2);
  StoreScene* store = open();
  ASSERT_NE(store, nullptr);
  StoreItem* locked = rowItem(store, 6);
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(shown(named(locked, "_vipHint")));
  EXPECT_EQ(text(named(locked, "_vipLevel")), "3");
  EXPECT_FALSE(locked->buyButton()->isEnabled());
  EXPECT_FALSE(shown(named(locked, "_buyQuotaLeftNode")));
  StoreItem* limited = rowItem(store, 7);
  EXPECT_FALSE(shown(named(limited, "_vipHint")));
  EXPECT_TRUE(limited->buyButton()->isEnabled());
  EXPECT_EQ(text(named(limited, "_cost")), "30") << "the unit price after two bought";
  EXPECT_EQ(text(named(limited, "_buyQuotaLeftNode")->childByTag(1)), "18") << "20 a day at VIP 2";
  // The unit icon is chosen by showing one child of the node: tag 2 for this row's currency 2,
  // with tag 1 hidden.
  EXPECT_TRUE(shown(named(limited, "_consumeUnit")->childByTag(2)));
  EXPECT_FALSE(shown(named(limited, "_consumeUnit")->childByTag(1)));
}

// Seats from 1001 to 1500 land among the items and 2001 and 2002 among the gifts, while seat 999
// is on neither pane. Rows are ordered by seat and not by id, which is why gift 3 at seat 2001
// comes before gift 2 at seat 2002.
TEST_F(StoreSceneTest, TheStoreReopensOnThePaneLastShown) {
  goods(1, 1001, 10);
  goods(2, 2002, 10);
  goods(3, 2001, 10);
  goods(4, 1500, 10);
  goods(5, 999, 10);
  StoreScene* store = open();
  EXPECT_EQ(rowsOf(store, StoreScene::kItems), (std::vector<int>{1, 4}));
  EXPECT_TRUE(static_cast<engine::TapItem*>(named(store, "_itemButton"))->isSelected());
  store->selectPane(StoreScene::kGifts);
  EXPECT_EQ(rowsOf(store, StoreScene::kGifts), (std::vector<int>{3, 2}));
  EXPECT_FALSE(store->paneTable(StoreScene::kItems)->isVisible());
  EXPECT_TRUE(static_cast<engine::TapItem*>(named(store, "_giftButton"))->isSelected());
  EXPECT_FALSE(static_cast<engine::TapItem*>(named(store, "_itemButton"))->isSelected());
  EXPECT_EQ(StoreScene::defaultPane, StoreScene::kGifts);
  // Opening again builds a new scene that starts from defaultPane, so the pointer is replaced
  // before anything is checked.
  store = open();
  EXPECT_TRUE(store->paneTable(StoreScene::kGifts)->isVisible()) << "reopened on the gifts";
  EXPECT_EQ(store->paneTable(StoreScene::kItems), nullptr) << "the items are read once shown";

  StoreScene::defaultPane = StoreScene::kGifts;  // as the red envelope's gift button does
  store = open();
  EXPECT_NE(store->paneTable(StoreScene::kGifts), nullptr);
}

// A cost of 20 against 15 gems is caught in the client, and the dialog names the missing 5. The
// purchase dialog must not be left marked as requesting, since no reply would come to clear it.
TEST_F(StoreSceneTest, AGemRowWithoutTheGemsOpensTheGemDialogAndSendsNothing) {
  merge(R"({"role": {"coin": 15}})");
  StoreScene* store = open();
  ASSERT_NE(store, nullptr);
  store->buyClicked(goods(8, 1001, 20));
  f.stepFrames(2);
  StoreBuy* buy = onStage<StoreBuy>();
  ASSERT_NE(buy, nullptr);
  buy->okClicked(nullptr);
  f.stepFrames(2);
  GemNotEnoughDialog* short_ = onStage<GemNotEnoughDialog>();
  ASSERT_NE(short_, nullptr);
  EXPECT_EQ(text(named(short_, "_needGemLabel")), "5");
  EXPECT_TRUE(http->requests().empty());
  EXPECT_FALSE(buy->isRequesting());

  // With gold the same shortage is not checked in the client, so the request goes out even at a
  // balance of 0.
  merge(R"({"role": {"coin": 0, "gold": 0}})");
  store->buyClicked(goods(9, 1002, 20, 0, 0, 1.0f, 0, 1));
  f.stepFrames(2);
  // The dialog refused above is still there, so the last one found is pressed to reach the one for
  // row 9.
  allIn<StoreBuy>(engine::Stage::shared().running()).back()->okClicked(nullptr);
  EXPECT_EQ(http->requests().size(), 1u) << "gold is the server's to check";
}

// Three are bought, so the next two units cost 35 + 40 = 75. The reply raises the count to 5,
// after which the same two units would cost 45 + 50 = 95; the reported cost therefore has to be
// fixed before the reply is merged.
TEST_F(StoreSceneTest, APurchaseSendsTheRowAndCountAndReportsTheCostThePlayerSaw) {
  auto heard = std::make_shared<std::vector<std::string>>();
  GameEventManager::shared()->addListenner(new BuyRecorder(heard));
  goods(10, 1001, 20, 1, 5);
  bought(1, 3);
  StoreScene* store = open();
  ASSERT_EQ(text(named(rowItem(store, 10), "_cost")), "35");
  store->buyClicked(*DBTableBase<StorePrototype, int>::findByID(10));
  f.stepFrames(2);
  StoreBuy* buy = onStage<StoreBuy>();
  ASSERT_NE(buy, nullptr);
  buy->plusClicked(nullptr);
  ASSERT_EQ(buy->calcCost(), 75);  // 20 + 20 + 15 + 20
  reply("BuyServlet", R"({"errorCode": {"code": 0}, "role": {"coin": 425},
                          "limit": [{"limitType": 1, "count": 5, "modifyType": 1}]})");
  buy->okClicked(nullptr);
  EXPECT_TRUE(buy->isRequesting());
  // Decoded, the body is data={"id":10,"num":2}: the row's id and the count, with no price.
  EXPECT_EQ(bodies("BuyServlet"), std::vector<std::string>{"data=%7B%22id%22%3A10%2C%22num%22%3A2%7D"});
  buy->okClicked(nullptr);
  EXPECT_EQ(bodies("BuyServlet").size(), 1u) << "one request at a time";
  f.stepFrames(3);
  EXPECT_TRUE(allIn<StoreBuy>(engine::Stage::shared().running()).empty()) << "the dialog is gone";
  EXPECT_EQ(*heard, std::vector<std::string>{"100001 2 75 2"}) << "not the cost recomputed after the merge";
  std::vector<std::string> tips = hints();
  EXPECT_NE(std::find(tips.begin(), tips.end(), "Bought"), tips.end());
  EXPECT_EQ(text(named(store, "_curGem")), "425") << "the completion refreshes the lower part";
  EXPECT_EQ(text(named(rowItem(store, 10), "_cost")), "45") << "the table reloads with the unit price now";
  EXPECT_EQ(text(named(rowItem(store, 10), "_buyQuotaLeftNode")->childByTag(1)), "15");
}

// A refusal with a "desc" shows that text. One without it, or a body that is not JSON, falls back
// to the msg_2 text. In all three cases the dialog closes and the waiting indicator is off.
TEST_F(StoreSceneTest, ARefusalShowsItsTextAndAnUnreadableReplyTheNetworkText) {
  StoreScene* store = open();
  struct Case {
    const char* body;
    const char* message;
  } cases[] = {{R"({"errorCode": {"code": 7, "desc": "quota used"}})", "quota used"},
               {R"({"errorCode": {"code": 7}})", "No network"},
               {"<html>busy</html>", "No network"}};
  for (const Case& c : cases) {
    store->buyClicked(goods(11, 1001, 20));
    f.stepFrames(2);
    reply("BuyServlet", c.body);
    onStage<StoreBuy>()->okClicked(nullptr);
    f.stepFrames(3);
    EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.body;
    EXPECT_TRUE(allIn<StoreBuy>(engine::Stage::shared().running()).empty()) << c.body;
    EXPECT_FALSE(gm->isIndicatorActived());
    // The message box would otherwise stay on the stage and be counted among the next case's
    // messages.
    for (ErrorDialog* box : allIn<ErrorDialog>(engine::Stage::shared().running())) box->removeFromParent(true);
  }
}
