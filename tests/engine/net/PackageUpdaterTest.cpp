/*
 * Runs PackageUpdater against a loopback HTTP server that serves a version text and a zip. The
 * path under test is a synchronous checkForUpdate that compares the served version with the one in
 * Settings, then update, which downloads and unpacks on a worker and reports to the listener as
 * frames are stepped. Faults put on the server's routes show that a failed run keeps the old files
 * and version and leaves no temporary behind. Tests set up the package and stored version before
 * they call checkForUpdate, and wait for a report before they look at the folder.
 */
#include "engine/net/PackageUpdater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/KilledChild.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDirs.h"
#include "tests/support/TransferFaults.h"
#include "tests/support/ZipFixture.h"

using namespace engine;
using devserver::Fault;
using devserver::Match;
using devserver::RawCall;
using devserver::Reply;
using testing_support::FrameStepper;
using testing_support::LoopbackServer;
using testing_support::TempWritableDir;
using Ends = testing_support::TransferFault::Ends;
namespace fs = std::filesystem;

namespace {

// Errors are recorded by their numeric code. In these tests 1 follows a failed transfer, 2 an
// unchanged version and 3 a package that cannot be used.
class Recorder : public PackageUpdaterListener {
 public:
  void onProgress(int percent, double, double) override { progress.push_back(percent); }
  void onSuccess() override { events.push_back("success"); }
  void onError(PackageError::Enum code) override { events.push_back("error " + std::to_string(code)); }
  std::vector<int> progress;
  std::vector<std::string> events;
};

class PackageUpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    storage = temp.path() + "store/";
    fs::create_directories(storage);
    // The handlers read version and package when a request arrives, so a test may build its
    // package after SetUp. The newline sent after the version must not end up in the stored
    // version, which the tests expect to be a1b2c3 alone.
    server->onRoute("GET", "/res/version.txt", [this](const RawCall&) { return Reply::text(version + "\n"); });
    server->onRoute("GET", "/res/package.zip",
                    [this](const RawCall&) { return Reply::bytes(package, "application/zip"); });
  }

  static std::string contents(const std::string& path) {
    std::string bytes;
    Files::shared().readText(path, bytes);
    return bytes;
  }

  // The zip is built beside the storage folder, not in it, so that stored() lists only what the
  // updater put there. A failed ASSERT in here ends this helper and not the calling test.
  void makePackage(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string path = temp.path() + "built.zip";
    ASSERT_TRUE(testing_support::writeZip(path, entries));
    package = contents(path);
    fs::remove(path);
  }

  // The updater keeps a pointer to the fixture's listener. The tests hold updaters as locals, so
  // they are gone before the fixture's members are destroyed.
  std::unique_ptr<PackageUpdater> makeUpdater() {
    auto u = std::make_unique<PackageUpdater>(server.url("/res/package.zip"), server.url("/res/version.txt"), storage);
    u->setConnectTimeout(15);
    u->setListener(&listener);
    return u;
  }

  // Returns at the first success or error, or when the time runs out; the caller's check of the
  // events tells these apart. Progress alone does not end the wait.
  void waitForReport() {
    frames.stepUntilReal([this] { return !listener.events.empty(); }, 60);
  }

  // Everything in the storage folder, relative names.
  std::vector<std::string> stored() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(storage))
      names.push_back(e.path().lexically_relative(storage));
    std::sort(names.begin(), names.end());
    return names;
  }

  FrameStepper frames;
  TempWritableDir temp;
  LoopbackServer server;
  std::string storage;
  std::string version = "a1b2c3";
  std::string package;
  Recorder listener;
};

}  // namespace

TEST_F(PackageUpdaterTest, NewVersionIsDownloadedUnpackedAndStored) {
  makePackage({{"Json/", ""}, {"Json/item.json", "[{\"iD\":1}]"}, {"role_base.json", "{}"}});
  auto updater = makeUpdater();
  ASSERT_TRUE(updater->checkForUpdate());
  updater->update();
  waitForReport();
  EXPECT_EQ(listener.events, (std::vector<std::string>{"success"}));
  ASSERT_FALSE(listener.progress.empty());
  EXPECT_EQ(listener.progress.back(), 100);
  // Progress must never step back; equal neighbours are allowed.
  EXPECT_TRUE(std::is_sorted(listener.progress.begin(), listener.progress.end()));
  EXPECT_EQ(contents(storage + "Json/item.json"), "[{\"iD\":1}]");
  // Only the package's files remain: the temporary download is gone.
  EXPECT_EQ(stored(), (std::vector<std::string>{"Json", "Json/item.json", "role_base.json"}));
  EXPECT_EQ(updater->storedVersion(), "a1b2c3");
  // Reloading drops what is merely in memory, so the next check proves that the version reached
  // the disk. The key is a fixed prefix followed by the address of the version file.
  Settings::shared().reloadFromDisk();
  EXPECT_EQ(Settings::shared().getString("engine.package." + server.url("/res/version.txt")), "a1b2c3");
  // The stored version now equals the served one, so the same updater finds nothing new.
  EXPECT_FALSE(updater->checkForUpdate());
}

TEST_F(PackageUpdaterTest, SameVersionIsNoNewVersionReportedAfterTheCheckReturns) {
  Settings::shared().setString("engine.package." + server.url("/res/version.txt"), "a1b2c3");
  auto updater = makeUpdater();
  EXPECT_FALSE(updater->checkForUpdate());
  // The report must not come from inside checkForUpdate: the caller sees the false return first
  // and the listener hears of it on the next frame.
  EXPECT_TRUE(listener.events.empty());
  frames.step();
  EXPECT_EQ(listener.events, (std::vector<std::string>{"error 2"}));
  EXPECT_EQ(server.log().count(devserver::LogQuery::forPath("/res/package.zip")), 0u);
}

TEST_F(PackageUpdaterTest, DotDotEntryIsRefusedWithoutWritingOutsideTheFolder) {
  makePackage({{"good.json", "{}"}, {"../evil.json", "{}"}});
  auto updater = makeUpdater();
  ASSERT_TRUE(updater->checkForUpdate());
  updater->update();
  waitForReport();
  EXPECT_EQ(listener.events, (std::vector<std::string>{"error 3"}));
  EXPECT_FALSE(fs::exists(temp.path() + "evil.json"));
  EXPECT_TRUE(stored().empty());
  // A refused package must not record its version, or the next check would find nothing new and
  // the files would never arrive.
  EXPECT_EQ(updater->storedVersion(), "");
}

TEST_F(PackageUpdaterTest, SecondUpdateWhileOneRunsDoesNothing) {
  makePackage({{"a.json", "{}"}});
  // The delay keeps the first update running while the second call is made.
  server->fault(Match::raw("/res/package.zip"), Fault::delay(300));
  auto updater = makeUpdater();
  ASSERT_TRUE(updater->checkForUpdate());
  updater->update();
  updater->update();
  waitForReport();
  // The extra frames give a wrongly started second update time to report.
  frames.stepFrames(3);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"success"}));
  EXPECT_EQ(server.log().count(devserver::LogQuery::forPath("/res/package.zip")), 1u);
}

TEST_F(PackageUpdaterTest, DestroyingTheUpdaterStopsItAndDropsItsReports) {
  makePackage({{"a.json", "{}"}});
  server->fault(Match::raw("/res/package.zip"), Fault::neverAnswer());
  auto updater = makeUpdater();
  ASSERT_TRUE(updater->checkForUpdate());
  updater->update();
  // Waiting for the request to reach the server makes sure that the updater is destroyed in the
  // middle of a transfer and not before it has begun.
  server.log().waitFor(devserver::LogQuery::forPath("/res/package.zip"), std::chrono::seconds(30));
  updater.reset();
  frames.stepFrames(3);
  EXPECT_TRUE(listener.events.empty());
  EXPECT_TRUE(stored().empty());
}

// Every way the version file can fail: the check is false and one network error follows; nothing is downloaded.
// A slow one is still read.
TEST_F(PackageUpdaterTest, AVersionFileThatFailsIsOneNetworkErrorAndNoDownload) {
  auto cases = testing_support::transferFaults();
  cases.insert(cases.begin(), {"not found", Fault::status(404), Ends::Failed});
  // One updater serves every case, so each round also shows that a failed check leaves it usable.
  auto updater = makeUpdater();
  updater->setConnectTimeout(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A page of text is a version text: only an empty one counts as none.
    if (c.fault.kind == Fault::Kind::NonJson) continue;
    // The recorder is reset in place, since the updater still points at this very object.
    listener = Recorder();
    // The fault applies to a single request, so it cannot spill over into the next case.
    server->fault(Match::raw("/res/version.txt").once(), c.fault);
    const bool whole = c.ends == Ends::Whole;
    // Whole marks a transfer that is slow but complete: the check then returns true and no event
    // follows.
    EXPECT_EQ(updater->checkForUpdate(), whole);
    frames.stepFrames(3);
    EXPECT_EQ(listener.events, whole ? std::vector<std::string>{} : std::vector<std::string>{"error 1"});
  }
  EXPECT_EQ(server.log().count(devserver::LogQuery::forPath("/res/package.zip")), 0u);
}

// Every way the package transfer can fail: one error with its code, the files and the version of the last
// update kept, and no temporary file left. A slow package arrives whole and replaces them.
TEST_F(PackageUpdaterTest, AFailedPackageTransferKeepsTheOldFilesAndVersion) {
  auto cases = testing_support::transferFaults();
  cases.insert(cases.begin(), {"not found", Fault::status(404), Ends::Failed});
  fs::create_directories(storage + "Json");
  std::ofstream(storage + "Json/item.json") << "old";
  // The stored old1 differs from the served a1b2c3, so checkForUpdate returns true in every round
  // that follows a failure. A case that arrives whole has to come last: it stores a1b2c3, after
  // which the check would be false and the old file gone.
  Settings::shared().setString("engine.package." + server.url("/res/version.txt"), "old1");
  makePackage({{"Json/", ""}, {"Json/item.json", std::string(40000, 'n')}, {"role_base.json", "{}"}});
  auto updater = makeUpdater();
  updater->setConnectTimeout(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    listener = Recorder();
    server->fault(Match::raw("/res/package.zip").once(), c.fault);
    ASSERT_TRUE(updater->checkForUpdate());
    updater->update();
    waitForReport();
    // The report can come before the worker has finished, so the folder is examined only once
    // updating() is false.
    frames.stepUntilReal([&] { return !updater->updating(); });
    frames.stepFrames(3);
    const bool whole = c.ends == Ends::Whole;
    // A transfer that fails outright gives error 1. The remaining kind gives error 3, the code
    // also used for a refused package.
    const char* outcome = whole ? "success" : c.ends == Ends::Failed ? "error 1" : "error 3";
    EXPECT_EQ(listener.events, (std::vector<std::string>{outcome}));
    EXPECT_EQ(contents(storage + "Json/item.json"), whole ? std::string(40000, 'n') : "old");
    std::vector<std::string> names = {"Json", "Json/item.json"};
    if (whole) names.push_back("role_base.json");
    EXPECT_EQ(stored(), names);
    EXPECT_EQ(updater->storedVersion(), whole ? "a1b2c3" : "old1");
  }
}

TEST_F(PackageUpdaterTest, TemporariesAKilledRunLeftAreSweptByTheNextUpdate) {
  // The temporary names carry the id of a process that has already ended, which is what marks them
  // as abandoned. One lies in the storage folder itself and one in a subfolder, so the sweep has
  // to go down into folders.
  const std::string gone = std::to_string(testing_support::finishedProcessId());
  fs::create_directories(storage + "Json");
  std::ofstream(storage + ".package.tmp." + gone + ".0.zip") << "half a package";
  std::ofstream(storage + "Json/item.json.tmp." + gone + ".1") << "half a table";
  makePackage({{"Json/", ""}, {"Json/item.json", "[]"}});
  auto updater = makeUpdater();
  ASSERT_TRUE(updater->checkForUpdate());
  updater->update();
  waitForReport();
  EXPECT_EQ(listener.events, (std::vector<std::string>{"success"}));
  EXPECT_EQ(stored(), (std::vector<std::string>{"Json", "Json/item.json"}));
}

TEST_F(PackageUpdaterTest, AnUpdateCountsAsRunningUntilItsWorkerIsDone) {
  makePackage({{"a.json", "{}"}});
  server->fault(Match::raw("/res/package.zip"), Fault::neverAnswer());
  auto updater = makeUpdater();
  ASSERT_TRUE(updater->checkForUpdate());
  EXPECT_EQ(PackageUpdater::runningUpdates(), 0) << "the version check is synchronous";
  updater->update();
  server.log().waitFor(devserver::LogQuery::forPath("/res/package.zip"), std::chrono::seconds(30));
  EXPECT_EQ(PackageUpdater::runningUpdates(), 1);
  // No frame is stepped between the reset and the next check, so the destructor itself must see
  // the worker finished before it returns, even though the server never answers.
  updater.reset();
  EXPECT_EQ(PackageUpdater::runningUpdates(), 0);
}
