// The activity notice dialog against the local server's pictures: it downloads a package only for a new version,
// and never lets a name from the server out of the writable folder.
#include "shop/ActivityNoticeLayer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "base/GameNames.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpService.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "engine/services/Notifier.h"
#include "engine/services/Settings.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

namespace {

// Runs the dialog over real HTTP: the Curl transport talks to a local server that serves the demo
// data, and the platform's game data carries that server's address. The address has to be set
// before a dialog is opened, since opening starts the lookup.
struct ActivityNotice : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    engine::HttpService::shared().setTransport(std::make_unique<engine::CurlTransport>());
    devserver::ServerOptions demo;
    demo.dataDir = std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data";
    server = std::make_unique<testing_support::LoopbackServer>(demo);
    gameData(server->url("/web"), 1);
    start(kSceneMainMenu);
  }
  void TearDown() override {
    // The platform data is shared by the process, so the address of a server about to stop is
    // dropped. Both checks cover a SetUp that ended early.
    if (tolvask::PlatformData* data = tolvask::PlatformSdk::getData()) data->gameData.reset();
    if (server) server->stop();
  }
  // Initialises the platform once and replaces the game data on each call, so a test can call it
  // again to override the address from SetUp.
  static void gameData(const std::string& website, int cluster) {
    tolvask::PlatformSdk* sdk = tolvask::PlatformSdk::shared();
    if (!tolvask::PlatformSdk::getData()) sdk->_init("test", "http://platform.test", 1001, 1, "1.0.0");
    tolvask::PlatformData* data = tolvask::PlatformSdk::getData();
    data->gameData = std::make_unique<tolvask::CSA_PlatGameData>();
    data->gameData->f_websit = website;
    data->gameData->f_cluster_id = cluster;
  }
  ActivityNoticeLayer* open(int activityId) {
    ActivityNoticeLayer* layer = ActivityNoticeLayer::make(activityId);
    if (!layer) return nullptr;
    engine::Stage::shared().running()->addChild(layer);
    layer->show();
    return layer;
  }
  // The network runs in real time, so frames are stepped until the spinner hides or the limit is
  // reached. A dialog without a spinner never settles and gives false.
  bool settles(ActivityNoticeLayer* layer) {
    return f.stepUntilReal([layer] { return layer->spinner() && !layer->spinner()->isVisible(); }, 10, 0.01f);
  }
  static std::string stored(int activity, const std::string& package) {
    return engine::Settings::shared().getString("1_" + std::to_string(activity) + "_" + package, "<none>");
  }
  std::unique_ptr<testing_support::LoopbackServer> server;
  testing_support::LogCapture logs;
};

}  // namespace

TEST_F(ActivityNotice, ANewVersionIsDownloadedStoredAndShown) {
  ActivityNoticeLayer* layer = open(1);
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->spinner(), nullptr);
  EXPECT_TRUE(layer->spinner()->isVisible());
  ASSERT_TRUE(settles(layer));
  // The version is stored as text under the package's name and is what the next opening compares
  // with the server's answer.
  EXPECT_EQ(stored(1, "notice_redbag.zip"), "3");
  EXPECT_EQ(layer->pictureFile(), engine::Files::shared().writablePath() + "notice_redbag.png");
  EXPECT_TRUE(engine::Files::shared().exists(layer->pictureFile()));
  ASSERT_NE(layer->picture(), nullptr);
  EXPECT_EQ(layer->picture()->contentSize().width, 500);
}

TEST_F(ActivityNotice, AMatchingVersionDownloadsNothing) {
  // Stored before the dialog opens, with the version the server gives for activity 2, so the
  // comparison finds nothing new.
  engine::Settings::shared().setString("1_2_notice_level.zip", "1");
  ActivityNoticeLayer* layer = open(2);
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(settles(layer));
  EXPECT_FALSE(layer->isDownloading());
  // The stored version alone decides about the download; that the picture file is missing does not
  // start one.
  EXPECT_FALSE(engine::Files::shared().exists(engine::Files::shared().writablePath() + "notice_level.png"));
  EXPECT_EQ(layer->picture(), nullptr) << "the picture was never unpacked here: nothing to show";
}

TEST_F(ActivityNotice, AnActivityWithoutAnEntryLooksUpNothing) {
  ActivityNoticeLayer* layer = open(7);
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(settles(layer));
  EXPECT_FALSE(layer->isDownloading());
  EXPECT_EQ(layer->picture(), nullptr);
}

// Posts the version entry straight to the dialog, as the network reply would, so that names can be
// tried which the demo data does not hold. A refused name must leave no download, no visible
// spinner and no stored version, because the name becomes part of a path and of a settings key.
TEST_F(ActivityNotice, APackageNameThatIsNoPlainFileNameIsNeverUsed) {
  for (const char* package : {"../evil.zip", "a/b.zip", "a\\b.zip", "..zip", "n o.zip"}) {
    ActivityNoticeLayer* layer = open(7);
    ASSERT_NE(layer, nullptr);
    std::map<std::string, std::string> entry = {{"package", package}, {"version", "9"}};
    engine::Notifier::shared().post(notification::kOnFeatchActivityVersion, engine::BoxedStringMap::create(entry));
    EXPECT_FALSE(layer->isDownloading()) << package;
    EXPECT_FALSE(layer->spinner()->isVisible()) << package;
    EXPECT_EQ(stored(7, package), "<none>") << package;
    EXPECT_TRUE(logs.containsText("is not a plain file name")) << package;
    settles(layer);
    layer->closeClicked(nullptr);
    layer->removeFromParent();
  }
}

TEST_F(ActivityNotice, OnlyWebAddressesAreAsked) {
  // Replaces the server's address from SetUp. Curl can read file: addresses itself, so the scheme
  // has to be refused before the request reaches the transport.
  gameData("file:///etc", 1);
  ActivityNoticeLayer* layer = open(1);
  ASSERT_NE(layer, nullptr);
  f.stepFrames(5);
  EXPECT_TRUE(logs.containsText("not http or https"));
  EXPECT_FALSE(layer->isDownloading());
}

// Closing only schedules the callback: the count is still 0 right after the click and becomes 1
// once frames have run. The second click must not schedule it again.
TEST_F(ActivityNotice, CloseRunsItsCallbackOnceOnTheNextFrame) {
  int runs = 0;
  ActivityNoticeLayer* layer = open(0);
  ASSERT_NE(layer, nullptr);
  layer->setOnCompleteCallback(CallbackHelper::create([&runs] { ++runs; }));
  layer->closeClicked(nullptr);
  EXPECT_EQ(runs, 0);
  f.stepFrames(2);
  layer->closeClicked(nullptr);
  f.stepFrames(2);
  EXPECT_EQ(runs, 1);
}

// Single dots and hyphens are fine, but two dots in a row are refused even inside a name, as in
// "x..zip". Empty names, slashes of both kinds, spaces and letters beyond ASCII are refused too.
TEST(ActivityNoticeNames, PlainFileNames) {
  const std::pair<const char*, bool> cases[] = {
      {"notice_1.zip", true}, {"a-b.c.zip", true}, {"", false},        {"../x.zip", false}, {"x..zip", false},
      {"a/b.zip", false},     {"a\\b.zip", false}, {"a b.zip", false}, {"é.zip", false},    {"/abs.zip", false}};
  for (const auto& [name, plain] : cases) EXPECT_EQ(ActivityNoticeLayer::isPlainFileName(name), plain) << name;
}
