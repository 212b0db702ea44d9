/*
 * Launches the real application delegate and checks what start-up, the logo, the move to the
 * login, and a trip to the background leave behind. SetUp fills RuntimeLinks with callbacks that
 * append to one steps list and take snapshots of the engine's state when they are reached.
 * launch() then runs the start-up, and after it time passes only as a test steps frames. Resource
 * root, title and further links therefore have to be changed before launch(). The engine parts are
 * shared singletons, so TearDown drains the file loader and detaches the delegate. The last two
 * tests use AppLogoLayer directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "base/AsyncFileLoader.h"
#include "data/L10NPrototype.h"
#include "engine/base/Clock.h"
#include "engine/input/KeyHandler.h"
#include "engine/input/KeyRouter.h"
#include "engine/input/TouchRouter.h"
#include "engine/layout/BuilderRegistry.h"
#include "engine/scene/Stage.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "platform/JavaBridge.h"
#include "runtime/AppLogoLayer.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/LogoLayer.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/TransitionFadeEx.h"
#include "tests/classes/runtime/RecordingListener.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/KeyInjector.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirs.h"

using engine::Stage;

namespace {

// Stands in for the channel's key handler. Start-up registers it with the key router, and the
// count shows whether a press arrived exactly once.
struct BackKeys : engine::KeyHandler {
  void onBackKey() override { ++backs; }
  int backs = 0;
};

// Yields -100 while no scene runs, so a test can compare tags without a null check of its own.
int runningTag() { return Stage::shared().running() ? Stage::shared().running()->tag() : -100; }

// The login scene itself runs (not the fade that brings it in).
bool loginRuns() {
  engine::Scene* running = Stage::shared().running();
  // A fade carries the tag of the scene it brings in, so the tag alone would already match during
  // the fade. The cast rules that out.
  return running && running->tag() == kSceneLogin && !dynamic_cast<engine::SceneTransition*>(running);
}

// The packaged resources, a writable folder holding a localisation file, and the parts start-up reaches
// elsewhere, each recording when it is reached and what had been done by then.
struct StartupTest : ::testing::Test {
  void SetUp() override {
    engine::Files::shared().setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
    engine::Files::shared().setSearchPaths({""});
    // The text stored under ui_hello is the one LaunchStepsRunInOrder waits for, so the file must
    // exist before launch() starts the load.
    std::ofstream(writable.path() + "localization.json") << R"({"1": {"stringId": "ui_hello", "zh": "你好"}})";
    engine::View::shared().setDesignFixedWidth(320, 480);
    http = testing_support::FakeHttp::install();
    RuntimeLinks& links = RuntimeLinks::shared();
    // These callbacks capture the fixture and are valid only as long as it lives. SetUp assigns
    // them anew for each test.
    links.startTaskTimer = [this] {
      steps.push_back("task timer");
      configLoadedAtTimer = engine::AppConfig::shared().has("host");
    };
    links.channelFlag = [this] {
      steps.push_back("channel flag");
      std::vector<std::string> paths = engine::Files::shared().searchPaths();
      pathsAtChannel = paths.size();
      designAtChannel = engine::View::shared().designSize();
      logoLoaderAtChannel = engine::BuilderRegistry::shared().find("LogoLayer") != nullptr;
      // This value comes back in the step "analytics: start channel_x", which shows that the flag
      // is passed on to the listener.
      return std::string("channel_x");
    };
    links.makeAnalyticsListener = [this] {
      steps.push_back("analytics");
      sceneAtAnalytics = Stage::shared().top() != nullptr;
      // The listener writes to the same steps list, so its start call is ordered against the other
      // steps.
      return new RecordingListener(steps, "analytics");
    };
    links.channelKeys = &keys;
    // Recorded on the return to the foreground; the launch by itself leaves no "connect" in steps.
    links.connectChannel = [this] { steps.push_back("connect"); };
    // Reads the member when called, so a test may still change appName between SetUp and launch().
    links.appName = [this] { return appName; };
  }
  // The delegate must be set first, because startup() reports to whichever lifecycle is installed.
  // Tests call this themselves so that they can alter the set-up beforehand.
  void launch() {
    engine::App::shared().setLifecycle(&delegate);
    engine::App::shared().startup();
  }
  void TearDown() override {
    // Start-up reads the localisation on the file loader's worker; let it finish before the process ends.
    Stage::shared().startFrames();
    // Frames must run for this wait to end, since the loader hands its files over in frames and
    // the background test leaves them stopped. The wait gives up after five seconds.
    f.stepUntilReal([] { return AsyncFileLoader::share()->pendingCount() == 0; }, 5);
    // The delegate is a member of the fixture, so the application must let go of it before the
    // fixture is destroyed.
    engine::App::shared().setLifecycle(nullptr);
  }

  testing_support::FrameStepper f;
  testing_support::TempWritableDir writable;
  testing_support::FakeHttp* http = nullptr;
  AppDelegate delegate;
  BackKeys keys;
  std::vector<std::string> steps;
  // The flags and the path count start at the opposite of what LaunchStepsRunInOrder expects. A
  // callback that is never reached therefore fails the test instead of passing by default.
  bool configLoadedAtTimer = true;
  std::size_t pathsAtChannel = 0;
  engine::Size designAtChannel;
  bool logoLoaderAtChannel = false;
  bool sceneAtAnalytics = true;
  std::string appName = "霜岭群英";
};

}  // namespace

TEST_F(StartupTest, LaunchStepsRunInOrder) {
  testing_support::LogCapture log;
  launch();
  // Both the creation of the listener and its start call appear here, in that order and after the
  // channel flag.
  EXPECT_EQ(steps, (std::vector<std::string>{"task timer", "channel flag", "analytics", "analytics: start channel_x"}));
  EXPECT_FALSE(configLoadedAtTimer);
  EXPECT_EQ(pathsAtChannel, 25u);
  // SetUp chose 320 by 480, so 640 by 960 can only come from start-up, and it must be in place
  // before the channel is asked.
  EXPECT_EQ(designAtChannel, engine::Size(640, 960));
  EXPECT_TRUE(logoLoaderAtChannel);
  EXPECT_FALSE(sceneAtAnalytics);

  // The logo scene is handed over in the fade; no frame has run yet.
  auto* fade = dynamic_cast<TransitionFadeEx*>(Stage::shared().top());
  // Asserted rather than expected, because the lines below dereference the fade.
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->tag(), kSceneLogo);
  EXPECT_EQ(fade->in()->tag(), kSceneLogo);
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentSceneId(), kSceneLogo);
  // A scene handed to the stage is on top at once but starts running only with a frame.
  EXPECT_EQ(Stage::shared().running(), nullptr);
  EXPECT_TRUE(engine::KeyRouter::shared().contains(&keys));

  // The random generator was seeded with the time in seconds.
  engine::Random expected;
  expected.seed(static_cast<long>(engine::Clock::wallMs() / 1000));
  // Generators with the same seed give the same first number, so equal draws prove the seed
  // without reading it. This must be the first draw since the seeding, and both clock readings
  // must fall in the same second: 5000 and 5999 ms both give 5.
  EXPECT_EQ(engine::Random::shared().next31(), expected.next31());
  // The localised texts arrive from the file loader's worker while the logo shows.
  EXPECT_TRUE(f.stepUntilReal([] { return localizedString("ui_hello") == "你好"; }, 5));
  EXPECT_NE(Stage::shared().running(), nullptr);
}

TEST_F(StartupTest, SearchPathPutsTheWritableFolderBeforeJson) {
  launch();
  std::vector<std::string> paths = engine::Files::shared().searchPaths();
  ASSERT_EQ(paths.size(), 25u);
  EXPECT_EQ(paths[0], engine::Files::shared().resourceRoot() + "CCBPublish/Textures/resources-iphone/");
  EXPECT_EQ(paths[23], writable.path());
  EXPECT_EQ(paths[24], engine::Files::shared().resourceRoot() + "Json/");
  // With no such file in the writable folder, the search falls through to the last entry, Json.
  EXPECT_EQ(engine::Files::shared().resolve("Things.json"),
            engine::Files::shared().resourceRoot() + "Json/Things.json");
  std::ofstream(writable.path() + "Things.json") << "[]";
  // The same name now resolves to entry 23, ahead of Json at 24. This also requires that the
  // earlier answer is not simply repeated once a new file appears.
  EXPECT_EQ(engine::Files::shared().resolve("Things.json"), writable.path() + "Things.json");
}

TEST_F(StartupTest, ConfigurationIsLoggedByKeyNamesOnly) {
  testing_support::LogCapture log;
  launch();
  EXPECT_TRUE(engine::AppConfig::shared().has("host"));
  EXPECT_TRUE(log.containsText("host"));
  // The values are taken from the loaded configuration instead of being written out here, so the
  // check follows whatever the packaged file holds.
  EXPECT_FALSE(log.containsText(engine::AppConfig::shared().getString("host")));
  EXPECT_FALSE(log.containsText(engine::AppConfig::shared().getString("homepage")));
}

TEST_F(StartupTest, TheLoginSceneReplacesTheLogoAfterTheFadesAndOneSecond) {
  launch();
  f.step();
  EXPECT_EQ(runningTag(), kSceneLogo);  // the fade in
  // 0.66 s of fade in, 1 s of logo, 0.66 s of fade out.
  f.stepFor(1.6f);
  // 1.6 s lies between the end of the fade in at 0.66 s and the end of the logo's second at 1.66
  // s, so the logo runs without a transition around it.
  EXPECT_EQ(runningTag(), kSceneLogo);
  EXPECT_FALSE(dynamic_cast<engine::SceneTransition*>(Stage::shared().running()));
  f.stepFor(0.6f);
  // About 2.2 s have passed and the fade out ends near 2.32 s. The next 0.2 s cover that moment.
  EXPECT_FALSE(loginRuns());
  ASSERT_TRUE(f.stepUntil(loginRuns, 0.2f));
  // A depth of one shows that the login replaced the logo instead of being pushed on top of it.
  EXPECT_EQ(Stage::shared().depth(), 1u);
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentSceneId(), kSceneLogin);
  EXPECT_EQ(engine::Audio::shared().currentMusic(), "bgm_login.mp3");
  EXPECT_TRUE(engine::TouchRouter::shared().delivery());
}

TEST_F(StartupTest, ALogoWithoutItsLayoutStillLeadsToTheLogin) {
  // Replaces the root from SetUp before launch, so the logo's layout is not found. Three seconds
  // leave room for the usual 2.32 s, and the move to the login must not depend on the layout.
  engine::Files::shared().setResourceRoot(testing_support::fixturePath("runtime/manager"));
  launch();
  EXPECT_TRUE(f.stepUntil(loginRuns, 3));
}

TEST_F(StartupTest, TouchIsOffWhileTheLogoFadesIn) {
  launch();
  // 0.3 s is inside the 0.66 s fade; with the further 0.5 s the total of 0.8 s is past it.
  f.stepFor(0.3f);
  EXPECT_FALSE(engine::TouchRouter::shared().delivery());
  f.stepFor(0.5f);
  EXPECT_TRUE(engine::TouchRouter::shared().delivery());
}

TEST_F(StartupTest, ASecondRendererInitDoesNotRelaunch) {
  launch();
  f.stepFrames(3);
  engine::Scene* logo = Stage::shared().running();
  std::size_t heard = steps.size();
  // A second startup() counts as a reload of the graphics. The number of steps and the running
  // scene must stay as they were, or the launch would have been repeated.
  engine::App::shared().startup();
  f.step();
  EXPECT_EQ(steps.size(), heard);
  EXPECT_EQ(engine::App::shared().graphicsReloads(), 1);
  EXPECT_EQ(Stage::shared().running(), logo);
}

TEST_F(StartupTest, TheBackKeyReachesTheChannelBridgeOnTheLogo) {
  launch();
  f.stepFrames(3);
  ASSERT_EQ(runningTag(), kSceneLogo);
  // The press travels through the key router to the handler registered at launch.
  testing_support::KeyInjector().back();
  EXPECT_EQ(keys.backs, 1);
}

TEST_F(StartupTest, BackgroundStopsFramesAndSoundsAndPausesTheWalls) {
  launch();
  f.step();
  // Drops what the launch itself recorded, so the lists below hold the calls of the background
  // step alone.
  platform::JavaBridge::shared().clearCalls();
  engine::Audio::shared().clearCalls();
  engine::App::shared().enterBackground();
  EXPECT_FALSE(Stage::shared().framesRunning());
  EXPECT_EQ(engine::Audio::shared().calls(), (std::vector<std::string>{"pauseMusic", "pauseAllEffects"}));
  auto calls = platform::JavaBridge::shared().calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "onAppPause");
  std::uint64_t frames = Stage::shared().frameIndex();
  // Stepping is still possible, but the stage ignores it while its frames are stopped, so the
  // index stands still.
  f.stepFrames(5);
  EXPECT_EQ(Stage::shared().frameIndex(), frames);
}

TEST_F(StartupTest, ForegroundWithoutASessionOnlyReconnects) {
  launch();
  f.step();
  engine::App::shared().enterBackground();
  platform::JavaBridge::shared().clearCalls();
  engine::Audio::shared().clearCalls();
  // The launch has already added its own steps; without clearing them the final comparison could
  // not show that reconnecting is the only one.
  steps.clear();
  engine::App::shared().enterForeground();
  EXPECT_TRUE(Stage::shared().framesRunning());
  EXPECT_EQ(engine::Audio::shared().calls(), (std::vector<std::string>{"resumeMusic", "resumeAllEffects"}));
  auto calls = platform::JavaBridge::shared().calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "onAppResume");
  // No session was supplied, so there is nothing to ask the server about and the channel is
  // connected straight away.
  EXPECT_TRUE(http->requests().empty());
  EXPECT_EQ(steps, std::vector<std::string>{"connect"});
}

TEST_F(StartupTest, ForegroundChecksTheSessionBeforeReconnecting) {
  RuntimeLinks::shared().sessionId = [] { return std::string("S1"); };
  RuntimeLinks::shared().servletUrl = [](const std::string& s) { return "http://zone.test/" + s + "?gsessionId=S1"; };
  std::size_t requestsAtConnect = 0;
  // Takes the number of requests at the moment of connecting. One instead of zero proves that the
  // session check was sent first, which a count taken afterwards could not show.
  RuntimeLinks::shared().connectChannel = [&] { requestsAtConnect = http->requests().size(); };
  launch();
  f.step();
  engine::App::shared().enterBackground();
  engine::App::shared().enterForeground();
  ASSERT_EQ(http->requests().size(), 1u);
  EXPECT_EQ(http->requests()[0].url, "http://zone.test/CheckLoginServlet?gsessionId=S1");
  EXPECT_EQ(requestsAtConnect, 1u);
}

TEST_F(StartupTest, TheEditionLogoFollowsTheApplicationTitle) {
  appName = "众人嘟嘟乐 HD";
  launch();
  f.step();
  // After a single frame the fade is still on top, so the logo scene has to be fetched from inside
  // it.
  engine::Scene* logo = dynamic_cast<engine::SceneTransition*>(Stage::shared().top())->in();
  AppLogoLayer* edition = nullptr;
  // The edition layer sits two levels down, below the root node of the logo's layout, hence the
  // nested loops.
  for (engine::Node* root : logo->children())
    for (engine::Node* child : root->children())
      if (auto* a = dynamic_cast<AppLogoLayer*>(child)) edition = a;
  ASSERT_NE(edition, nullptr);
  EXPECT_TRUE(edition->logoNode(0)->isVisible());
  EXPECT_FALSE(edition->logoNode(1)->isVisible());
  EXPECT_FALSE(edition->logoNode(2)->isVisible());
}

// A title only has to contain a known name, and an unknown or empty one counts as Simplified. In
// the titles with two names, Simplified wins over Zhongren, and Zhongren wins over Traditional.
TEST(AppLogoLayer, EditionByTitle) {
  struct Case {
    const char* title;
    EAppNameIndex::Enum index;
  } cases[] = {
      {"霜岭群英", EAppNameIndex::Simplified},
      {"众人嘟嘟乐", EAppNameIndex::Zhongren},
      {"霜嶺群英", EAppNameIndex::Traditional},
      {"Valemoor", EAppNameIndex::Simplified},
      {"", EAppNameIndex::Simplified},
      {"众人嘟嘟乐之霜岭群英", EAppNameIndex::Simplified},
      {"霜嶺群英 众人嘟嘟乐", EAppNameIndex::Zhongren},
  };
  for (const Case& c : cases) EXPECT_EQ(AppLogoLayer::indexForAppName(c.title), c.index) << c.title;
}

TEST(AppLogoLayer, UnboundSlotsAreSkipped) {
  engine::Retained<AppLogoLayer> layer = AppLogoLayer::create();
  engine::Node* only = engine::Node::create();
  layer->addChild(only);
  layer->bindMember(layer.get(), "_appLogoNodes3", only);
  // Binding is refused for a name outside the known slots, and in the next line for a target other
  // than the layer itself.
  EXPECT_FALSE(layer->bindMember(layer.get(), "_appLogoNodes4", only));
  EXPECT_FALSE(layer->bindMember(only, "_appLogoNodes1", only));
  // Slots 1 and 2 were never bound, so choosing an edition has to pass over them while still
  // hiding or showing the third.
  layer->setNameIndex(EAppNameIndex::Zhongren);
  EXPECT_FALSE(only->isVisible());
  layer->setNameIndex(EAppNameIndex::Traditional);
  EXPECT_TRUE(only->isVisible());
}
