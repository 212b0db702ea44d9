// The world chat against the local server's demo world over loopback, as the veteran on the hub: the banner that
// enters and ticks, the window it opens, the sender card and the speaker dialog; another role (demo) speaks
// through its own socket.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MainMenuScene.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/TextField.h"
#include "social/CheckChatPlayerLayer.h"
#include "social/SpeakerConfirmLayer.h"
#include "social/WorldChatBanner.h"
#include "social/WorldChatHelper.h"
#include "social/WorldChatLayer.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/social/SocialRoad.h"
#include "tests/devserver/zone/ZoneClient.h"

namespace {

// The number of lines the demo world holds at the start. As lines are kept oldest first, it is
// also the index of the first line added by a test.
constexpr int kSeededLines = 3;

// Two roles share one local server: the game itself plays the role of the test, and the optional
// demo role has a bare socket. What demo says reaches the game as a push, so tests wait on the
// helper's size for it.
class WorldChatRoad : public SocialRoad {
 protected:
  void SetUp() override {
    SocialRoad::SetUp();
    // The hub again, now that the channel is open: its banner enters the world chat.
    start(kSceneMainMenu);
    // The answer crosses a real socket, so this waits for the lines to arrive instead of counting
    // frames. Tests may then rely on exactly three held lines.
    ASSERT_TRUE(f.stepUntilReal([] { return WorldChatHelper::share()->size() == kSeededLines; }, 20, 0.001f))
        << "the banner entered the world chat";
  }
  void TearDown() override {
    // The socket was opened with the client's session and both were built on the server, so they
    // go in reverse order, before the base class tears down.
    demo.reset();
    demoClient.reset();
    SocialRoad::TearDown();
  }

  WorldChatBanner* banner() { return findIn<WorldChatBanner>(engine::Stage::shared().top()); }
  // Returns null when there is no banner, or when the banner holds no window three frames after
  // the tap. Callers must assert on the result before using it.
  WorldChatLayer* openWindow() {
    WorldChatBanner* b = banner();
    EXPECT_NE(b, nullptr);
    if (!b) return nullptr;
    tap(named(b, "openMessageMenu"));
    f.stepFrames(3);
    return b->window();
  }
  // The demo role on its own socket, with chat items.
  void demoJoins() {
    // The login comes first because the socket's init needs the session it yields. The items let
    // demo speak without running out.
    demoClient = std::make_unique<devserver_test::ZoneClient>(*server);
    demoClient->login("demo", "demo-token");
    demo = std::make_unique<devserver_test::ZoneSocket>(*server);
    EXPECT_FALSE(demo->init(demoClient->session).isMember("error"));
    setChatItems(demoClient->role, 5);
  }
  // Returns the server's answer, in which a refusal shows as an "error" member.
  Json::Value demoSays(const std::string& text) {
    Json::Value data(Json::objectValue);
    data["message"] = text;
    return demo->request("CSQ_WorldChatSend", 50, data);
  }
  // Sets the stock to exactly n by removing each stack of the chat item and adding one new stack;
  // n = 0 leaves none. The change runs inside the server's run(), where the world can be reached.
  void setChatItems(std::int64_t id, int n) {
    const int proto = WorldParPrototype::shared().chatitem;
    server->server().run([&](devserver::World& w) {
      auto& items = w.player(id)->keyed["item"];
      // The loop header has no increment, because erasing invalidates the iterator: erase()
      // returns the following one, and a kept item moves on with std::next.
      for (auto it = items.begin(); it != items.end();)
        it = it->second["itemId"].asInt() == proto ? items.erase(it) : std::next(it);
      if (n > 0) {
        Json::Value item(Json::objectValue);
        item["id"] = 977;
        item["itemId"] = proto;
        item["itemNum"] = n;
        items[977] = item;
      }
      return 0;
    });
  }
  // An empty text types nothing and just presses send. A failed assertion leaves this helper but
  // not the calling test.
  void typeAndSend(WorldChatLayer* window, const std::string& text) {
    ASSERT_NE(window->inputField(), nullptr);
    if (!text.empty()) window->inputField()->typeText(text);
    tap(named(window, "sendMessage"));
    settle();
  }

  std::unique_ptr<devserver_test::ZoneClient> demoClient;
  std::unique_ptr<devserver_test::ZoneSocket> demo;
};

}  // namespace

// The first request went out before the helper held a line, so it has no date. Coming back to the
// hub enters again, now with the date of line index 2, and the answer must add nothing to the
// three lines.
TEST_F(WorldChatRoad, EnteringWithNoLineHeldSendsAnEmptyObjectThenAsksOnlyForNewerLines) {
  auto asked = server->log().find(devserver::LogQuery::forSocket("CSQ_WorldChatIn"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].json.isObject() && asked[0].json.empty()) << asked[0].json.toStyledString();
  const std::int64_t newest = WorldChatHelper::share()->get(kSeededLines - 1)->date;
  EXPECT_NE(WorldChatHelper::share()->get(0)->fromName, "");
  // Away from the hub and back.
  gm->pushSceneWithID(kSceneFriend, kTransitionNone);
  f.stepFor(0.5f);
  gm->popScene(kTransitionNone);
  ASSERT_TRUE(f.stepUntilReal(
      [&] { return server->log().count(devserver::LogQuery::forSocket("CSQ_WorldChatIn")) == 2; }, 20, 0.001f));
  // Going to the friend scene must have left the chat before the second entry.
  EXPECT_GE(sent("CSQ_WorldChatOut"), 1u);
  asked = server->log().find(devserver::LogQuery::forSocket("CSQ_WorldChatIn"));
  EXPECT_EQ(asked[1].json["date"].asInt64(), newest);
  settle();
  EXPECT_EQ(WorldChatHelper::share()->size(), kSeededLines) << "nothing twice";
}

// The colour tags are part of what the player typed. They must stay in the stored message and
// appear as plain characters on the label, so plainText() equals the whole line, brackets
// included.
TEST_F(WorldChatRoad, AnotherRolesLineIsQueuedAndShownLiterallyAtTheNextTick) {
  demoJoins();
  const std::string line = "[color=dff000000]free gems[/color] at the tower";
  ASSERT_FALSE(demoSays(line).isMember("error"));
  ASSERT_TRUE(f.stepUntilReal([] { return WorldChatHelper::share()->size() == kSeededLines + 1; }, 20, 0.001f));
  WorldChatBanner* b = banner();
  ASSERT_NE(b, nullptr);
  // A pushed line first waits in the banner's queue; the 5.5 seconds stepped below are enough for
  // the tick that takes it out and shows it.
  EXPECT_EQ(b->queued(), 1u);
  EXPECT_EQ(WorldChatHelper::share()->get(kSeededLines)->message, line);
  f.stepFor(5.5f);
  EXPECT_EQ(b->queued(), 0u);
  EXPECT_EQ(b->label()->plainText(), line);
  EXPECT_TRUE(b->label()->spans().size() <= 1) << "no colour from another player's text";
}

// One send changes several places: the speaker count goes from 3 to 2, the helper and the table
// grow from 3 lines to 4, the input is emptied, and the banner queues the line as it would another
// player's.
TEST_F(WorldChatRoad, ALineSentFromTheWindowSpendsASpeakerAndShowsInTheWindowAndTheBanner) {
  WorldChatLayer* window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(text(named(window, "_chatItemNumber")), "3");
  EXPECT_EQ(window->table()->cellCount(), kSeededLines);
  typeAndSend(window, "anyone for the boss?");
  EXPECT_EQ(sent("CSQ_WorldChatSend"), 1u);
  EXPECT_EQ(WorldChatHelper::share()->size(), kSeededLines + 1);
  EXPECT_EQ(WorldChatHelper::share()->get(kSeededLines)->fromId, User::Self()->roleId);
  EXPECT_EQ(window->table()->cellCount(), kSeededLines + 1);
  EXPECT_EQ(text(named(window, "_chatItemNumber")), "2");
  EXPECT_EQ(window->typedText(), "");
  EXPECT_EQ(window->inputField()->text(), "");
  EXPECT_EQ(banner()->queued(), 1u);
}

// The empty text is stopped on the client: the box appears and the request count on the server
// stays at 0.
TEST_F(WorldChatRoad, AnEmptyLineAnswersError46AndSendsNothing) {
  WorldChatLayer* window = openWindow();
  ASSERT_NE(window, nullptr);
  typeAndSend(window, "");
  ASSERT_NE(messageBox(), nullptr);
  EXPECT_EQ(messageBox()->message(), localizedString("error46"));
  EXPECT_EQ(sent("CSQ_WorldChatSend"), 0u);
}

// The stock is emptied before the window opens. Sending then brings up the speaker dialog and
// keeps no line, and confirming the dialog leads to the store scene.
TEST_F(WorldChatRoad, WithoutASpeakerTheDialogLeadsToTheStore) {
  setChatItems(role, 0);
  WorldChatLayer* window = openWindow();
  ASSERT_NE(window, nullptr);
  typeAndSend(window, "hello");
  SpeakerConfirmLayer* speaker = findIn<SpeakerConfirmLayer>(engine::Stage::shared().running());
  ASSERT_NE(speaker, nullptr);
  EXPECT_EQ(WorldChatHelper::share()->size(), kSeededLines);
  tap(named(speaker, "onClickConfirm"));
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneStore; }, 3));
}

// After the send, the own line sits at index 3. Touching it must ask the server for nothing, so
// the single CSQ_GetRoleInfo counted later belongs to the tap on cell 0, a line of another player.
TEST_F(WorldChatRoad, TouchingAnotherPlayersLineShowsItsCardAndOnesOwnLineSendsNothing) {
  WorldChatLayer* window = openWindow();
  ASSERT_NE(window, nullptr);
  typeAndSend(window, "mine");
  const int own = WorldChatHelper::share()->size() - 1;
  window->onLineTouched(own);
  f.stepFrames(3);
  EXPECT_EQ(sent("CSQ_GetRoleInfo"), 0u);
  tap(window->table()->cellAtIndex(0));
  settle();
  EXPECT_EQ(sent("CSQ_GetRoleInfo"), 1u);
  CheckChatPlayerLayer* card = findIn<CheckChatPlayerLayer>(engine::Stage::shared().running());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(text(named(card, "_nickNameLabel")), WorldChatHelper::share()->get(0)->fromName);
  tap(named(card, "closeClicked"));
  EXPECT_EQ(findIn<CheckChatPlayerLayer>(engine::Stage::shared().running()), nullptr);
}

TEST_F(WorldChatRoad, TwoTapsOnTheBannerOpenOneWindowAndClosingForgetsIt) {
  WorldChatLayer* window = openWindow();
  ASSERT_NE(window, nullptr);
  WorldChatBanner* b = banner();
  // Calls the handler directly while the window is already up. The banner must keep the window it
  // has, so the pointer is unchanged and only one layer is found.
  b->openMessageMenu(nullptr);
  f.stepFrames(2);
  EXPECT_EQ(allIn<WorldChatLayer>(engine::Stage::shared().running()).size(), 1u);
  EXPECT_EQ(b->window(), window);
  tap(named(window, "onClickedClose"));
  // The banner has to drop its pointer when the window closes, otherwise it would keep pointing at
  // a removed layer.
  EXPECT_EQ(b->window(), nullptr);
  EXPECT_TRUE(allIn<WorldChatLayer>(engine::Stage::shared().running()).empty());
}

TEST_F(WorldChatRoad, ABannerNoticeShowsOnceAndALongLineScrollsWithoutATickInBetween) {
  WorldChatBanner* b = banner();
  ASSERT_NE(b, nullptr);
  auto& notices = User::Self()->getBannerNotices();
  notices.clear();
  const std::string longLine(80, 'w');
  notices.emplace_back(longLine);
  ASSERT_TRUE(f.stepUntil([&] { return b->label()->plainText() == longLine; }, 6));
  EXPECT_TRUE(notices.front().isRead());
  // A window exactly 250 points narrower than the line.
  engine::Node* stencil = named(b, "_stencil");
  ASSERT_NE(stencil, nullptr);
  // The scroll distance is the line's width less the stencil's, so this makes the label travel 250
  // points whatever the font measures.
  stencil->setContentSize(engine::Size(b->label()->contentSize().width - 250, stencil->contentSize().height));
  f.stepFor(0.3f);  // "MessageIn" ends and the scroll starts
  ASSERT_GT(b->label()->runningMotionCount(), 0u);
  const float x0 = b->label()->position().x;
  notices.emplace_back("next notice");
  // 4.5 seconds on, the label stands 250 points left of x0 and still shows the long line. The
  // second notice was added during the scroll and must remain unread until it is shown.
  f.stepFor(2.0f + 2.5f);
  EXPECT_NEAR(b->label()->position().x, x0 - 250, 1.0f);
  EXPECT_EQ(b->label()->plainText(), longLine) << "the tick during the scroll did nothing";
  EXPECT_FALSE(notices.back().isRead());
  // Once the label has no running motion, a later tick may replace the text.
  f.stepFor(2.1f);
  EXPECT_EQ(b->label()->runningMotionCount(), 0u);
  ASSERT_TRUE(f.stepUntil([&] { return b->label()->plainText() == "next notice"; }, 6));
  EXPECT_TRUE(notices.back().isRead());
  // Both notices are read by now, so the ticks in these ten seconds find nothing new and leave the
  // label alone.
  f.stepFor(10.0f);
  EXPECT_EQ(b->label()->plainText(), "next notice") << "read notices are not shown again";
}

TEST_F(WorldChatRoad, EveryChannelFaultOfASentLineEndsCleanly) {
  WorldChatLayer* window = openWindow();
  ASSERT_NE(window, nullptr);
  road_faults::Road road = road_faults::overTheChannel("CSQ_WorldChatSend");
  // Runs again for further attempts. A failed send may leave the text in the field, and typing it
  // again would double it, so it is typed only when the field is empty.
  road.post = [&] {
    ASSERT_NE(window->inputField(), nullptr);
    if (window->typedText().empty()) window->inputField()->typeText("anyone for the boss?");
    tap(named(window, "sendMessage"));
  };
  // Describes the state as text, here the number of held lines, so that a line added by a faulty
  // reply would show.
  road.fields = [] { return "lines " + std::to_string(WorldChatHelper::share()->size()); };
  road.role = role;
  road_faults::run(f, *server, road);
  EXPECT_EQ(WorldChatHelper::share()->size(), kSeededLines + 1) << "the line of the whole reply, once";
}
