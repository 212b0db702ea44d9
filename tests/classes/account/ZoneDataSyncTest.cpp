// The zone data synchronisation on its own, against test handlers of the local server's channel and resource
// routes: versions per table and zone, progress, the retry of a failed round, the package steps.
#include "account/ZoneDataSync.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "app/GameLoaders.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "net/WebSocketDelegate.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "tests/classes/account/LoginWorld.h"
#include "tests/support/ZipFixture.h"

using devserver::SocketCall;
using devserver::SocketReply;

namespace {

// Plays the login road's part: each resume starts the first unfinished synchronisation step.
class SyncDriver : public ZoneDataSyncListener {
 public:
  engine::Retained<ZoneDataSync> sync;
  std::vector<std::string> shown;  // "show <text>", "<text> <percent>", "hide"
  bool done = false;

  SyncDriver() : sync(new ZoneDataSync(this)) { sync->release(); }
  // The synchronisation knows this driver as its listener and is reference counted, so it may live
  // on in a pending answer; detaching stops calls into a destroyed driver.
  ~SyncDriver() { sync->detach(); }
  void showSyncProgress(const std::string& text) override { shown.push_back("show " + text); }
  void updateSyncProgress(const std::string& text, int percent) override {
    shown.push_back(text + " " + std::to_string(percent));
  }
  void hideSyncProgress() override { shown.push_back("hide"); }
  void resumeRoad() override { step(); }
  void step() {
    // False means the road has to wait for the package, and resumeRoad() continues it later. True
    // lets it go on, even while sharedAssetsDone is not yet set, as with an unchanged package.
    if (!sync->downloadSharedAssets()) return;
    // The list fills zoneResQueue, so the queue says nothing until it has been fetched; an empty
    // queue after that means the round is over.
    if (!sync->zoneResListFetched) return sync->fetchZoneReslist();
    if (!sync->zoneResQueue.empty()) return sync->downloadZoneRes();
    done = true;
  }
};

// The zone's tables as the test's channel handlers serve them.
struct ServedCharts {
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> versions;  // chart, official version, in list order
  int failAt = 0;                                             // the n-th download (from 1) answers an inner error
  int downloads = 0;
};

// Runs the synchronisation over the shared channel against a local server, on zone 3. Members are
// destroyed in reverse order, so driver, the last one, detaches while the server and the frame
// stepper still exist.
struct ZoneDataSyncTest : ::testing::Test {
  testing_support::FrameStepper frames;
  testing_support::TempWritableDir writable;
  testing_support::LogCapture logs;
  JavaSideStandIn java;
  testing_support::LoopbackServer server;
  std::shared_ptr<ServedCharts> charts = std::make_shared<ServedCharts>();
  std::vector<std::string> phases;
  SyncDriver driver;

  void SetUp() override {
    engine::Files::shared().setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
    engine::Files::shared().setSearchPaths({writable.path(), ""});
    game_loaders::registerStartupLoaders();
    GameEventManager::shared()->addListenner(new PhaseRecorder(phases));
    engine::Stage::shared().runFirst(engine::Scene::create());
    frames.step();
    // The handlers capture this shared pointer by value, so the chart data lives as long as they
    // do, whatever happens to the fixture.
    std::shared_ptr<ServedCharts> served = charts;
    server->onSocket("CSQ_Init", [](SocketCall&) {
      Json::Value data;
      data["server_time"] = Json::Int64(1500000000000LL);
      return SocketReply::ok(data);
    });
    server->onSocket("CSQ_GetGameBaseInfo", [served](SocketCall&) {
      std::lock_guard<std::mutex> lock(served->mutex);
      Json::Value data;
      // Code 0 inside the data means success; the reply itself is ok even when this inner code
      // reports an error.
      data["errorCode"]["code"] = 0;
      data["version"] = Json::Value(Json::arrayValue);
      for (const auto& [chart, version] : served->versions) {
        Json::Value row;
        row["chartName"] = chart;
        row["officialVersion"] = version;
        data["version"].append(row);
      }
      return SocketReply::ok(data);
    });
    server->onSocket("CSQ_GetGameResource", [served](SocketCall& call) {
      std::lock_guard<std::mutex> lock(served->mutex);
      Json::Value data;
      // The count goes up here, before desc compares it on the next line, so the two lines must
      // stay in this order. The first download counts as 1, so the default failAt of 0 never
      // matches.
      data["errorCode"]["code"] = ++served->downloads == served->failAt ? 4 : 0;
      data["errorCode"]["desc"] = served->downloads == served->failAt ? "no such table" : "";
      std::string chart = call.data()["chartName"].asString();
      data[chart].append(Json::Value(chart + " row"));
      return SocketReply::ok(data);
    });
    WebSocketDelegate::share()->init(server.baseUrl() + "/zone/3");
    WebSocketDelegate::share()->login("session");
    ASSERT_TRUE(
        frames.stepUntilReal([] { return WebSocketDelegate::share()->state() == WebSocketDelegate::kStateOpen; }));
    driver.sync->setZoneId(3);
    driver.sync->sharedAssetsDone = true;  // the package has its own tests below
  }
  void TearDown() override { WebSocketDelegate::share()->close(); }

  void serve(std::vector<std::pair<std::string, std::string>> versions) {
    std::lock_guard<std::mutex> lock(charts->mutex);
    charts->versions = std::move(versions);
  }
  // Runs the steps until the round is done or a box shows.
  void run() {
    driver.step();
    // An error box ends the wait as well, since a failed round never sets done; the tests then
    // check which of the two happened.
    EXPECT_TRUE(frames.stepUntilReal([&] { return driver.done || !messages().empty(); }));
  }
  std::vector<std::string> messages() {
    std::vector<std::string> texts;
    for (engine::Node* child : engine::Stage::shared().running()->children())
      if (auto* box = dynamic_cast<ErrorDialog*>(child)) texts.push_back(box->message());
    return texts;
  }
  std::vector<std::string> requested() {
    std::vector<std::string> names;
    for (const auto& e : server.log().find(devserver::LogQuery::forSocket("CSQ_GetGameResource")))
      names.push_back(e.json["chartName"].asString());
    return names;
  }
  std::string fileText(const std::string& name) {
    std::ifstream in(writable.path() + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  std::string stored(const std::string& key) { return engine::Settings::shared().getString(key, "None"); }
};

}  // namespace

TEST_F(ZoneDataSyncTest, ThreeOutOfDateTablesShowAThirdTwoThirdsAndAll) {
  serve({{"r_mall", "3"}, {"r_bossbase", "1"}, {"r_activity", "2"}});
  run();
  ASSERT_TRUE(driver.done);
  // Progress is the whole percent of finished tables: 1 of 3 is 33, 2 of 3 is cut to 66, 3 of 3 is
  // 100.
  EXPECT_EQ(driver.shown,
            (std::vector<std::string>{"show error53", "error53 33", "error53 66", "error53 100", "hide"}));
  EXPECT_EQ(requested(), (std::vector<std::string>{"r_mall", "r_bossbase", "r_activity"}));
  EXPECT_EQ(fileText("r_mall_3.json"), "[\"r_mall row\"]\n");
  // The key joins version_, the chart and the zone id, so one table keeps a separate version per
  // zone.
  EXPECT_EQ(stored("version_r_mall3"), "3");
  EXPECT_EQ(stored("version_r_activity3"), "2");
  EXPECT_EQ(phases, (std::vector<std::string>{"syncZoneDataStart", "syncZoneDataEnd"}));
  auto sent = server.log().find(devserver::LogQuery::forSocket("CSQ_GetGameResource"));
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].codec, 1);
}

TEST_F(ZoneDataSyncTest, AStoredVersionEqualToTheOfficialOneSkipsTheTableAndAnotherOneFetchesIt) {
  engine::Settings::shared().setString("version_r_mall3", "3");
  engine::Settings::shared().setString("version_r_bossbase3", "0");
  // The third chart has no stored version, and its official one is the text None. A lookup that
  // fell back to that same text would see two equal versions and skip the table.
  serve({{"r_mall", "3"}, {"r_bossbase", "1"}, {"r_new", "None"}});
  run();
  ASSERT_TRUE(driver.done);
  EXPECT_EQ(requested(), (std::vector<std::string>{"r_bossbase", "r_new"})) << "a table never stored is fetched";
  EXPECT_EQ(stored("version_r_new3"), "None");
}

TEST_F(ZoneDataSyncTest, WithoutAZoneTheKeyAndFileHaveNoZoneText) {
  // Zone 0 stands for no zone: the key loses its number and the file name keeps the bare
  // underscore.
  driver.sync->setZoneId(0);
  serve({{"r_mall", "5"}});
  run();
  ASSERT_TRUE(driver.done);
  EXPECT_EQ(stored("version_r_mall"), "5");
  EXPECT_TRUE(std::filesystem::exists(writable.path() + "r_mall_.json"));
}

TEST_F(ZoneDataSyncTest, AnEmptyListStartsAndEndsAtOnceAndGoesOn) {
  serve({});
  run();
  EXPECT_TRUE(driver.done);
  EXPECT_EQ(phases, (std::vector<std::string>{"syncZoneDataStart", "syncZoneDataEnd"}));
  EXPECT_TRUE(driver.shown.empty());
}

TEST_F(ZoneDataSyncTest, AFailedSecondDownloadKeepsTheFirstAndTheRetryFetchesTheRest) {
  serve({{"r_mall", "3"}, {"r_bossbase", "1"}, {"r_activity", "2"}});
  charts->failAt = 2;
  run();
  EXPECT_FALSE(driver.done);
  EXPECT_EQ(messages(), std::vector<std::string>{"no such table"});
  // A failure throws away the list and the queue, so the retry asks for the versions again; the
  // version stored for r_mall is what keeps it from being fetched twice.
  EXPECT_FALSE(driver.sync->zoneResListFetched);
  EXPECT_TRUE(driver.sync->zoneResQueue.empty());
  EXPECT_EQ(driver.sync->zoneResTotal, 0);
  EXPECT_EQ(stored("version_r_mall3"), "3");
  EXPECT_EQ(stored("version_r_bossbase3"), "None");
  EXPECT_EQ(driver.shown.back(), "hide");
  // The box has to be closed first, because run() stops waiting as soon as it finds a message on
  // the scene.
  for (engine::Node* child : engine::Stage::shared().running()->children())
    if (auto* box = dynamic_cast<ErrorDialog*>(child)) box->confirmClicked(nullptr, 32);
  driver.shown.clear();
  run();
  ASSERT_TRUE(driver.done);
  EXPECT_EQ(requested(), (std::vector<std::string>{"r_mall", "r_bossbase", "r_bossbase", "r_activity"}));
  // Only two tables are left in the retry, so the total is 2 and the steps are 50 and 100.
  EXPECT_EQ(driver.shown, (std::vector<std::string>{"show error53", "error53 50", "error53 100", "hide"}));
}

TEST_F(ZoneDataSyncTest, AChartNameThatIsNoPlainNameFailsTheRound) {
  serve({{"r_mall", "3"}, {"../../evil", "1"}});
  run();
  EXPECT_FALSE(driver.done);
  EXPECT_EQ(messages(), std::vector<std::string>{"msg_sync_failed"});
  // Though r_mall is valid and comes first, it is not requested: the names of the whole list are
  // checked before any download.
  EXPECT_TRUE(requested().empty());
  EXPECT_TRUE(driver.sync->zoneResQueue.empty());
  EXPECT_FALSE(driver.sync->zoneResListFetched);
}

TEST_F(ZoneDataSyncTest, OnlyLettersDigitsAndUnderscoresMakeAChartName) {
  for (const char* good : {"r_mall", "R2", "_"}) EXPECT_TRUE(ZoneDataSync::isValidChartName(good)) << good;
  // The name becomes part of a file name, so separators and dots must be refused; the last entry
  // is a pair of bytes outside ASCII.
  for (const char* bad : {"", "../x", "a/b", "a.b", "a b", "a\\b", "r-mall", "\xC3\xA9"})
    EXPECT_FALSE(ZoneDataSync::isValidChartName(bad)) << bad;
}

TEST_F(ZoneDataSyncTest, AVersionListErrorShowsItsCodeAndTextAndAsksAgainNextTime) {
  server->onSocket("CSQ_GetGameBaseInfo", [](SocketCall&) {
    Json::Value data;
    data["errorCode"]["code"] = 12;
    data["errorCode"]["desc"] = "tables busy";
    return SocketReply::ok(data);
  });
  run();
  EXPECT_EQ(messages(), std::vector<std::string>{"code:12 :tables busy"});
  EXPECT_EQ(driver.shown, std::vector<std::string>{"hide"});
  EXPECT_FALSE(driver.sync->zoneResListFetched);
}

TEST_F(ZoneDataSyncTest, AnAnswerAfterTheScreenWentChangesNothing) {
  serve({{"r_mall", "3"}});
  driver.step();
  // Detaches while the version list is still on its way; the destructor does it once more, so a
  // second call must do no harm.
  driver.sync->detach();
  frames.stepFor(0.5f);
  // The request must be seen to have reached the server, or the checks below would hold merely
  // because nothing was asked.
  ASSERT_TRUE(frames.stepUntilReal(
      [&] { return server.log().count(devserver::LogQuery::forSocket("CSQ_GetGameBaseInfo")) == 1; }));
  frames.stepFor(0.5f);
  EXPECT_TRUE(requested().empty());
  EXPECT_TRUE(driver.shown.empty());
}

namespace {

// The package at the resource address: a version file and a zip of one table.
struct PackageSyncTest : ZoneDataSyncTest {
  std::string package;
  void SetUp() override {
    ZoneDataSyncTest::SetUp();
    // Undoes the shortcut of the base fixture so the package step runs.
    driver.sync->sharedAssetsDone = false;
    std::string zip = writable.path() + "package-fixture.zip";  // this test's own folder: tests run side by side
    ASSERT_TRUE(testing_support::writeZip(zip, {{"item.json", "[]"}, {"system_notice.json", "[]"}}));
    std::ifstream in(zip, std::ios::binary);
    package.assign((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(zip);
    // A local copy, because the lambda can then own the bytes; naming the member would capture the
    // fixture's pointer.
    std::string bytes = package;
    // The version never changes, so a second round finds the package it already unpacked.
    server->onRoute("GET", "/res/version.txt", [](const devserver::RawCall&) { return devserver::Reply::text("v1"); });
    server->onRoute("GET", "/res/package.zip",
                    [bytes](const devserver::RawCall&) { return devserver::Reply::bytes(bytes, "application/zip"); });
    tolvask::PlatformSdk::shared()->_init("test", server.url("/json"), 1001, 7, "1.2.3");
    auto gameData = std::make_unique<tolvask::CSA_PlatGameData>();
    gameData->f_res_url = server.url("/res");
    tolvask::PlatformSdk::getData()->gameData = std::move(gameData);
    // No tables are listed, so the zone phase ends at once and the tests see the package's work
    // alone.
    serve({});
  }
};

}  // namespace

TEST_F(PackageSyncTest, ANewPackageIsUnpackedBeforeTheTablesAndReportsItsPhases) {
  run();
  ASSERT_TRUE(driver.done);
  EXPECT_TRUE(driver.sync->sharedAssetsDone);
  EXPECT_TRUE(std::filesystem::exists(writable.path() + "item.json"));
  EXPECT_EQ(driver.shown.front(), "show error52");
  EXPECT_EQ(phases,
            (std::vector<std::string>{"syncGameDataStart", "syncGameDataEnd", "syncZoneDataStart", "syncZoneDataEnd"}));
  EXPECT_EQ(driver.sync->assetsUpdater->connectTimeout(), 15);
}

TEST_F(PackageSyncTest, AnUnchangedPackageLetsTheRoadGoOnAndItsEndFollows) {
  run();
  ASSERT_TRUE(driver.done);
  // A later round on a new screen: the version file names what was unpacked.
  SyncDriver again;
  again.sync->setZoneId(3);
  phases.clear();
  // With an equal version the call returns true at once, while the end of the phase follows within
  // two frames, so sharedAssetsDone is still false here.
  EXPECT_TRUE(again.sync->downloadSharedAssets());
  EXPECT_FALSE(again.sync->sharedAssetsDone);
  EXPECT_EQ(phases, std::vector<std::string>{"syncGameDataStart"});
  frames.stepFrames(2);
  EXPECT_TRUE(again.sync->sharedAssetsDone);
  EXPECT_EQ(phases, (std::vector<std::string>{"syncGameDataStart", "syncGameDataEnd"}));
  EXPECT_TRUE(again.sync->downloadSharedAssets());
  EXPECT_EQ(server.log().count(devserver::LogQuery::forPath("/res/package.zip")), 1u);
}

TEST_F(PackageSyncTest, AnUnpackFailureShowsTheLocalisedRetryText) {
  // Replaces the route from SetUp. The download itself succeeds and starts like a zip, so it is
  // the unpacking that fails.
  server->onRoute("GET", "/res/package.zip", [](const devserver::RawCall&) {
    return devserver::Reply::bytes("PK\x03\x04 broken", "application/zip");
  });
  run();
  EXPECT_FALSE(driver.done);
  EXPECT_EQ(messages(), std::vector<std::string>{"msg_sync_failed"});
  EXPECT_EQ(driver.shown.back(), "hide");
  EXPECT_FALSE(driver.sync->sharedAssetsDone);
}
