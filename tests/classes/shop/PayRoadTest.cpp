// The payment road against the local server's demo world over loopback, as the veteran role (VIP 3, 200 gems,
// 1000 recharged): an offer touched on the recharge screen goes to the desktop channel's stand-in, which
// completes it through the server's control route and reports it paid; the screen then polls until the gems
// show. Driven through the touch router on the stepped clock.
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/MainMenuScene.h"
#include "base/GameNames.h"
#include "devserver/ControlRoutes.h"
#include "engine/base/Clock.h"
#include "engine/base/MainQueue.h"
#include "engine/net/HttpService.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/PushButton.h"
#include "platform/ChannelPayStandIn.h"
#include "platform/DevRecharge.h"
#include "platform/JavaNatives.h"
#include "runtime/ConfirmDialog.h"
#include "shop/MonthlyCardScene.h"
#include "shop/PayItem.h"
#include "shop/PayScene.h"
#include "tests/classes/modes/VeteranWorld.h"
#include "tests/classes/shop/ShopNodes.h"

extern "C" {
// JNI mangles overloads by appending the argument types after a double underscore, where "_2"
// stands for the semicolon of "Ljava/lang/String;". The names must match the definitions letter
// for letter, as they are declared here only to take their addresses.
void Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2(JNIEnv*, jclass, jstring);
void Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2Ljava_lang_String_2(JNIEnv*, jclass,
                                                                                                       jstring,
                                                                                                       jstring);
}

using namespace shop_nodes;
using platform::ChannelPayStandIn;

namespace {

// The control route and the completer must hold the same token; with another one the server
// answers 403.
constexpr const char* kToken = "pay-road-token";

class PayRoad : public VeteranWorld {
 protected:
  void SetUp() override {
    VeteranWorld::SetUp();
    engine::MainQueue::markMainThread();
    // The client's requests carry the zone in their path, and refreshes() counts those under zone
    // 1.
    User::Self()->zoneId = 1;
    ASSERT_TRUE(devserver::ControlRoutes::install(server->server(), kToken));
    // The fields of JNINativeMethod are plain char pointers, hence the casts from constant text.
    auto native = [](const char* signature, void* fn) {
      return JNINativeMethod{const_cast<char*>(ChannelPayStandIn::kPostNotification), const_cast<char*>(signature), fn};
    };
    // Both functions share one Java name and differ by signature alone: one takes a name, the
    // other a name and a text.
    platform::JavaNatives::shared().registerNatives(
        ChannelPayStandIn::kNativeHelperClass,
        {native(
             ChannelPayStandIn::kNameSignature,
             reinterpret_cast<void*>(&Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2)),
         native(
             ChannelPayStandIn::kNameTextSignature,
             reinterpret_cast<void*>(
                 &Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2Ljava_lang_String_2))});
  }
  void TearDown() override {
    pay.uninstall();
    platform::JavaNatives::shared().unregisterNatives(ChannelPayStandIn::kNativeHelperClass);
    VeteranWorld::TearDown();
  }
  // The desktop channel as the host installs it: a payment completed through the server with this token.
  void payThroughServer(const std::string& token = kToken) {
    platform::DevRecharge complete(server->baseUrl(), token);
    // The completer is kept by pay beyond this call, so it holds its own copy of complete and no
    // reference to the local.
    pay.setCompleter([complete](const std::string& order) { return complete(order); });
    pay.install();
  }
  // The hub, then its pay button.
  PayScene* enterFromHub() {
    // Takes the player's way in: the hub, a touch on its pay button, then up to 5 s of stepped
    // time for the screen. Gives null if the button or the screen is not found.
    start(kSceneMainMenu);
    f.stepFrames(2);
    engine::Node* button = named(engine::Stage::shared().top(), "payClicked");
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    touches.tapNode(button);
    PayScene* screen = nullptr;
    EXPECT_TRUE(f.stepUntil([&] { return (screen = findIn<PayScene>(engine::Stage::shared().top())) != nullptr; }, 5));
    f.stepFrames(2);
    return screen;
  }
  // Searches only the cells the grid has built, so an offer without a built cell gives null. Each
  // offer hangs in its list cell under tag 1.
  static PayItem* cellOf(PayScene* screen, int id) {
    for (engine::ListCell* cell : screen->grid()->builtCells())
      if (auto* item = dynamic_cast<PayItem*>(cell->childByTag(1)))
        if (item->row().id == id) return item;
    return nullptr;
  }
  // Waits, stepping no frame, until the server has answered the polls so far and the answer waits for the main
  // thread.
  bool replyQueued(std::size_t answered) {
    // Polls in real time, at most 6000 times 5 ms or 30 s, as the server answers on its own while
    // the stepped clock stands still. A false result means that no answer had been queued by then.
    for (int i = 0; i < 6000 && (polls() < answered || engine::MainQueue::pendingCount() == 0); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return engine::MainQueue::pendingCount() > 0;
  }
  std::size_t polls() const { return requests("RoleBaseServlet", 10); }
  std::size_t refreshes() const {
    return server->log().count(devserver::LogQuery::forPath("/zone/1/EnterGameServlet"));
  }
  // Reads the role inside the server's own world, so a test can tell what the server booked from
  // what the client shows.
  Json::Int64 serverRole(const char* key) {
    std::int64_t id = role;
    return server->server().run([&](devserver::World& w) { return Json::Int64(w.player(id)->roleInt(key)); });
  }

  ChannelPayStandIn pay;
};

}  // namespace

// Offer 2 adds 300 gems and 30 more, so 200 becomes 530. The recharge total counts the 300 alone,
// 1000 to 1300, and the distance to VIP 4 falls from 3000 - 1000 = 2000 to 3000 - 1300 = 1700.
TEST_F(PayRoad, ATouchedOfferIsPaidCompletedByTheServerAndPolledUntilTheGemsShow) {
  payThroughServer();
  PayScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(topTag(), kScenePay);
  EXPECT_EQ(text(named(screen, "_curGem")), "200");
  EXPECT_EQ(text(named(screen, "_gemNum")), "2000") << "3000 recharged for VIP 4";
  PayItem* offer = cellOf(screen, 2);  // 300 gems and 30 more
  ASSERT_NE(offer, nullptr);
  touches.tapNode(offer);
  ASSERT_TRUE(f.stepUntilReal([&] { return refreshes() == 1u; }, 20, 0.001f)) << server->log().text();
  // The refresh has reached the server before its answer is in the player's data, so the values
  // are read only once the indicator has gone.
  ASSERT_TRUE(f.stepUntilReal([&] { return !gm->isIndicatorActived(); }, 20, 0.001f));
  EXPECT_GE(polls(), 1u);
  EXPECT_EQ(User::Self()->coin, 530);
  EXPECT_EQ(User::Self()->totalCoin, 1300);
  EXPECT_EQ(serverRole("coin"), 530) << "the server's own state";
  EXPECT_EQ(text(named(screen, "_curGem")), "530");
  EXPECT_EQ(text(named(screen, "_gemNum")), "1700");
  std::vector<std::string> tips = hints();
  EXPECT_NE(std::find(tips.begin(), tips.end(), localizedString("error17")), tips.end());
  ASSERT_EQ(pay.orders().size(), 1u);
  Json::Value order = parse(pay.orders()[0]);
  EXPECT_EQ(order["prodId"].asInt(), 2);
  EXPECT_EQ(order["useruid"].asInt64(), role);
  EXPECT_EQ(order["price"].asInt(), 30);
  // The count is taken after success, and five more seconds must not raise it.
  std::size_t after = polls();
  f.stepFor(5);
  EXPECT_EQ(polls(), after) << "polling ended";
}

// With no completer the server never learns of the payment, so every poll finds the old gems. The
// time at which a reply is handled, measured from pollStamp(), decides what follows: at 14 s the
// next poll is set, later the player is asked to wait.
TEST_F(PayRoad, WithoutAChangeAReplyAtFourteenSecondsPollsAgainALaterOneAsksToWait) {
  pay.install();  // paid, but nothing tells the server
  PayScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  touches.tapNode(cellOf(screen, 1));
  ASSERT_TRUE(f.stepUntilReal([&] { return screen->isPolling(); }, 20, 0.001f));
  std::int64_t stamp = screen->pollStamp();
  ASSERT_TRUE(replyQueued(1));
  // The stamp is in seconds and the clock in milliseconds. Advancing by the difference puts the
  // clock at exactly 14 s after the stamp, however much time the steps so far have taken.
  engine::Clock::advance(stamp * 1000 + 14000 - engine::Clock::wallMs());
  // A frame of zero length handles the queued reply without moving the clock off the 14 s.
  f.step(0);
  EXPECT_TRUE(screen->hasTimer("pay-poll")) << "at 14 s another poll follows";
  EXPECT_TRUE(messages().empty());
  // Up to the frame that sends the next poll, and no further: its reply must not be handled yet.
  ASSERT_TRUE(f.stepUntil([] { return engine::HttpService::shared().inFlightCount() > 0; }, 3));
  ASSERT_TRUE(replyQueued(2));
  // The second reply is handled here, past the 14 s because the wait for the next poll took
  // stepped time; the frame after it lets the dialog appear.
  f.step(0);
  f.step();
  EXPECT_EQ(messages(), std::vector<std::string>{localizedString("error16")});
  EXPECT_FALSE(gm->isIndicatorActived());
  // No timer may be left behind the dialog: three more seconds leave the count at two.
  f.stepFor(3);
  EXPECT_EQ(polls(), 2u);

  onStage<ErrorDialog>()->confirmClicked(nullptr, 0);
  ASSERT_TRUE(f.stepUntilReal([&] { return polls() == 3u; }, 20, 0.001f)) << "the confirm polls again";
  // Confirming starts a fresh period from the present time; with the old stamp the next reply
  // would already be too late.
  EXPECT_EQ(screen->pollStamp(), engine::Clock::wallMs() / 1000);
  EXPECT_TRUE(gm->isIndicatorActived());
  EXPECT_EQ(User::Self()->coin, 200);
}

TEST_F(PayRoad, ACompletionTheServerRefusesIsReportedAsAFailedPayment) {
  payThroughServer("not-the-token");
  PayScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  touches.tapNode(cellOf(screen, 1));
  ASSERT_TRUE(f.stepUntilReal([&] { return !messages().empty(); }, 20, 0.001f));
  EXPECT_EQ(messages(), std::vector<std::string>{"the game server refused the recharge (403)"});
  EXPECT_FALSE(screen->isPolling());
  EXPECT_FALSE(gm->isIndicatorActived());
  EXPECT_EQ(polls(), 0u);
  EXPECT_EQ(serverRole("coin"), 200);
}

TEST_F(PayRoad, TheMonthlyCardBoughtOnTheRechargeScreenPaysItsDailyGemsOnce) {
  // The client's clock is set to the server's world time, as the days left are worked out from the
  // client's idea of server time and an expiry the server sets.
  std::int64_t now = server->server().run([](devserver::World& w) { return w.nowMs(); });
  HttpHost::Host()->setClockPair(now, HttpHost::deviceTimeMs());
  payThroughServer();
  gm->pushSceneWithID(kSceneMonthlyCard, kTransitionNone);
  f.stepFrames(3);
  MonthlyCardScene* card = findIn<MonthlyCardScene>(engine::Stage::shared().top());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(text(named(card, "_leftDaysNum")), "0");
  touches.tapNode(named(card, "buyClicked"));
  PayScene* screen = nullptr;
  // The card scene does not sell the card itself: its buy button leads to the recharge screen,
  // where the card is offer 6.
  ASSERT_TRUE(f.stepUntil([&] { return (screen = findIn<PayScene>(engine::Stage::shared().top())) != nullptr; }, 5));
  f.stepFrames(2);
  touches.tapNode(cellOf(screen, 6));
  ASSERT_TRUE(f.stepUntilReal([&] { return refreshes() == 1u && !gm->isIndicatorActived(); }, 20, 0.001f));
  EXPECT_GT(User::Self()->monthVipTime, now / 1000 + 29 * 86400);
  EXPECT_TRUE(shown(named(cellOf(screen, 6), "_cardBoughtLabel")));
  // Whole days by integer division, worked out at each call because the clock moves on between the
  // two checks: 29.9 days left reads "29".
  auto days = [] {
    return std::to_string((User::Self()->monthVipTime - HttpHost::Host()->getServerTimeSec()) / 86400);
  };
  EXPECT_EQ(text(named(cellOf(screen, 6), "_cardValidDaysNum")), days());

  f.stepFor(3.5f);  // the arrival tip goes by itself
  touches.tapNode(named(screen, "closeClicked"));
  // The scene is looked up again after the close, so the pointer from before the purchase is not
  // relied on.
  ASSERT_TRUE(
      f.stepUntil([&] { return (card = findIn<MonthlyCardScene>(engine::Stage::shared().top())) != nullptr; }, 5));
  f.stepFor(1);
  EXPECT_EQ(text(named(card, "_leftDaysNum")), days());
  touches.tapNode(named(card, "_getButton"));
  ASSERT_TRUE(f.stepUntilReal([&] { return !gm->isIndicatorActived(); }, 20, 0.001f));
  // The opening 200, then the purchase and a single daily claim on top, make 600.
  EXPECT_EQ(User::Self()->coin, 200 + 300 + 100);
  EXPECT_EQ(User::Self()->getLimits(MonthlyCardScene::kBonusLimit), 1);
  f.stepFor(0.5f);
  ConfirmDialog* drop = findIn<ConfirmDialog>(engine::Stage::shared().top());
  ASSERT_NE(drop, nullptr) << "the gems' dialog";
  // The dialog is closed before the card scene below it is checked: the button is disabled and the
  // note for today shows, so the claim cannot be repeated.
  drop->confirmClicked(nullptr, 0);
  f.stepFor(0.5f);
  auto* get = static_cast<engine::PushButton*>(named(card, "_getButton"));
  EXPECT_FALSE(get->isEnabled());
  EXPECT_TRUE(shown(named(card, "_alreadyTakenToday")));
}
