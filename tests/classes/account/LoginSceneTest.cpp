// The login screen's own behaviour: its layout, the zone picker, the channel's answers and what it leaves
// behind when it goes.
#include "account/LoginScene.h"

#include <gtest/gtest.h>

#include "account/ServerListLayer.h"
#include "base/NodeUtil.h"
#include "data/L10NPrototype.h"
#include "data/ZonePrototype.h"
#include "engine/base/Clock.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "net/HttpHost.h"
#include "net/WebSocketDelegate.h"
#include "runtime/SceneIds.h"
#include "tests/classes/account/LoginWorld.h"

namespace {

using LoginSceneTest = LoginWorld;

// The walk visits the whole tree without stopping early; once found is true the || skips the
// remaining casts and the flag can't fall back to false.
bool hasParticles(engine::Scene* scene) {
  bool found = false;
  forEachInTree(scene, [&](engine::Node* n) { found = found || dynamic_cast<engine::ParticleEmitter*>(n); });
  return found;
}

// Builds a UTC time in milliseconds. std::tm counts months from 0 and years from 1900, so
// utcMs(13, 2, 2014, 12) fills in month 1 and year 114 and gives 1392292800000. timegm reads the
// fields as UTC, so the result doesn't depend on the machine's time zone.
std::int64_t utcMs(int day, int month, int year, int hour) {
  std::tm t{};
  t.tm_mday = day;
  t.tm_mon = month - 1;
  t.tm_year = year - 1900;
  t.tm_hour = hour;
  return static_cast<std::int64_t>(timegm(&t)) * 1000;
}

}  // namespace

TEST_F(LoginSceneTest, TheLayoutShowsTheVersionAndTheChooseZoneTextAndABarInPlaceOfThePicture) {
  engine::Retained<engine::Scene> scene(LoginScene::scene());
  // The login layer has to be the scene's first child; a first child of another type gives null
  // and the assert ends the test.
  LoginScene* login = dynamic_cast<LoginScene*>(scene->children().front());
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->serverSelectedLabel()->text(), localizedString("msg_10"));
  EXPECT_FALSE(login->stateLabel()->isVisible());
  engine::ProgressFill* bar = login->progressTimer();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->type(), engine::ProgressType::Bar);
  EXPECT_EQ(bar->barChangeRate().x, 1);
  EXPECT_EQ(bar->barChangeRate().y, 0);
  EXPECT_EQ(bar->percentage(), 0);
  EXPECT_FALSE(bar->parent()->isVisible()) << "hidden until a step shows it";
  EXPECT_EQ(bar->sprite()->parent(), nullptr) << "the picture left the tree";
  bool versionShown = false;
  forEachInTree(login, [&](engine::Node* n) {
    if (auto* label = dynamic_cast<engine::TextLabel*>(n)) versionShown = versionShown || label->text() == "V1.2.3";
  });
  EXPECT_TRUE(versionShown);
  scene->cleanup();  // never run: as the stage cleans up a scene it drops unrun
}

TEST_F(LoginSceneTest, AChannelWithoutAccountSwitchHidesItAndCentresTheZone) {
  // Set before the scene is built, because the positions below are read straight after the build
  // with no frame stepped.
  java.supportsSwitchAccount = false;
  engine::Retained<engine::Scene> scene(LoginScene::scene());
  LoginScene* login = dynamic_cast<LoginScene*>(scene->children().front());
  ASSERT_NE(login, nullptr);
  float middle = engine::View::shared().windowSize().width * 0.5f;
  EXPECT_EQ(login->defaultServerMenuItem()->position().x, middle);
  EXPECT_EQ(login->serverSelectedLabel()->position().x, middle);
  // Called directly to bring the menus up without walking the road. Exactly one hidden item may
  // remain, so a second item left hidden fails the test too.
  login->_hideProgressTimer();
  int hiddenItems = 0;
  forEachInTree(login, [&](engine::Node* n) {
    if (dynamic_cast<engine::TapItem*>(n) && !n->isVisible()) ++hiddenItems;
  });
  EXPECT_EQ(hiddenItems, 1) << "the switch-account item stays hidden when the menus show";
  scene->cleanup();
}

// The cases close in on both edges in UTC: 13 February is out at 00:00 and in at 12:00, while 24
// February is still in at 00:00 and 25 February is out at 00:00.
TEST_F(LoginSceneTest, TheValentineParticlesShowOnlyBetweenTheThirteenthAndTheTwentyFifth) {
  struct Case {
    std::int64_t at;
    bool shown;
  } cases[] = {{utcMs(13, 2, 2014, 12), true},
               {utcMs(24, 2, 2014, 0), true},
               {utcMs(25, 2, 2014, 0), false},
               {utcMs(13, 2, 2014, 0), false},
               {utcMs(1, 3, 2014, 12), false}};
  for (const Case& c : cases) {
    // The clock is set before the build, since the tree is searched for particles without a frame
    // having run.
    engine::Clock::useManual(c.at);
    engine::Retained<engine::Scene> scene(LoginScene::scene());
    EXPECT_EQ(hasParticles(scene.get()), c.shown) << c.at;
    scene->cleanup();
  }
}

TEST_F(LoginSceneTest, AChannelNotYetInitialisedStartsTheRoadWithItsNotification) {
  java.initialised = false;
  startLogin();
  EXPECT_EQ(java.calls, std::vector<std::string>{"init"});
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
}

TEST_F(LoginSceneTest, TheZonePickerChangesTheZoneAndItsAddress) {
  // The server starts ahead of the login so that the second zone is in its world before the client
  // asks for the list; the start inside untilZoneShown then returns at once.
  startServer();
  server->server().run([](devserver::World& w) {
    devserver::Zone second;
    second.id = 2;
    second.idName = "S2";
    second.name = "Second";
    second.status = 4;
    w.zones().push_back(second);
  });
  untilZoneShown();
  screen()->openServerList(nullptr);
  // Holds its own reference, so parent() can still be read after the tap has taken the picker out
  // of the tree.
  engine::Retained<ServerListLayer> picker;
  for (engine::Node* child : screen()->children())
    if (auto* p = dynamic_cast<ServerListLayer*>(child)) picker = p;
  ASSERT_NE(picker, nullptr);
  frames.stepFor(0.5f);
  // Rows count from 0, so row 1 is the second zone. Its label joins idName and name with a space:
  // "S2 Second".
  touches.tapNode(picker->allList()->cellAtIndex(1));
  EXPECT_EQ(picker->parent(), nullptr);
  EXPECT_EQ(screen()->zoneId(), 2);
  EXPECT_EQ(screen()->serverSelectedLabel()->text(), "S2 Second");
  EXPECT_EQ(HttpHost::Host()->baseAddress(), server->url("/zone/2"));
}

TEST_F(LoginSceneTest, TheZoneButtonWithoutAListAsksTheGate) {
  startServer();
  // Only the first request to this servlet fails. The second, sent by the zone button, is answered
  // normally, which makes the count of 2 at the end. The fault must be in place before the login
  // starts.
  server->server().fault(devserver::Match::servlet("GetResourceServlet").once(), devserver::Fault::http500());
  startLogin();
  ASSERT_TRUE(waitFor([&] { return !messages().empty(); }));
  confirmMessages();
  screen()->openServerList(nullptr);
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
  EXPECT_EQ(pathCount("/gate/GetResourceServlet"), 2u);
}

TEST_F(LoginSceneTest, AChannelWithoutAFormSkipsTheZoneLoginServlet) {
  java.form = "";
  untilZoneShown();
  tapLogin();
  // A request that should not come can't be waited for, so frames run for a while before the count
  // of 0 is trusted.
  settle();
  EXPECT_EQ(pathCount("/zone/1/PlatLoginServlet"), 0u);
  EXPECT_EQ(takePhases(), std::vector<std::string>{"getZoneList"}) << "no zone login reported";
}

TEST_F(LoginSceneTest, TheScreenThatWentHearsNothingMore) {
  enterAs("returning", kSceneMainMenu);
  frames.stepFor(1.5f);  // the transition hands over and the login scene goes
  // The channel and the platform client are shared objects that outlive the scene, so a listener
  // or delegate left behind would be called on a screen that is gone.
  WebSocketDelegate* channel = WebSocketDelegate::share();
  EXPECT_EQ(channel->listenerCount("open"), 0u);
  EXPECT_EQ(channel->listenerCount("close"), 0u);
  EXPECT_EQ(channel->listenerCount("CSQ_EnterGame"), 0u);
  EXPECT_EQ(tolvask::PlatformSdk::shared()->delegate(), nullptr);
  EXPECT_TRUE(logs.contains(engine::LogLevel::Info, "game", "LoginScene destruction"));
}
