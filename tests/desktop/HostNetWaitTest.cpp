/*
 * Runs the desktop host headless against a loopback server that holds back one answer, and checks
 * that the run still ends with kOk. AskingApp shows scene 1 at launch and starts one request; its
 * completion swaps in scene 2, the scene the host's options wait for. The two tests differ in what
 * carries the request: the library's task thread or the package updater. Both answers take 700 ms
 * of real time, so a host that let game time race ahead would use up its allowance first.
 */
#include "desktop/Host.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "devserver/Fault.h"
#include "devserver/RawCall.h"
#include "devserver/Reply.h"
#include "engine/net/PackageUpdater.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "libs/tolvask/common/support/HttpTask.h"
#include "libs/tolvask/common/support/TaskThread.h"
#include "libs/tolvask/common/support/TaskThreadTimer.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDirs.h"
#include "tests/support/ZipFixture.h"

using desktop::Host;

namespace {

// How long the server holds each answer, in real time: far longer than a headless run needs for the game
// time the host allows it, unless the host keeps game time in step with the wait.
constexpr int kAnswerDelayMs = 700;
// More than the 0.7 seconds of the delay, so there is time enough as long as game time keeps step
// with real time.
constexpr double kGameSecondsAllowed = 5;

// The id is stored as the scene's tag, the number that untilScene is meant to match.
engine::Scene* sceneWith(int id) {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(id);
  return scene;
}

// A launch that asks the server one thing, through a carrier the host's watchers do not sit under, and goes
// on to the hub (scene 2) once the answer is in.
class AskingApp : public engine::AppLifecycle {
 public:
  using Ask = std::function<void(std::function<void()> answered)>;
  explicit AskingApp(Ask ask) : _ask(std::move(ask)) {}
  // Scene 1 must be running before the question goes out, because the answer replaces the running
  // scene. The completion captures nothing, so it can be called long after this method has
  // returned.
  void onLaunched() override {
    engine::Stage::shared().runFirst(sceneWith(1));
    _ask([] { engine::Stage::shared().replace(sceneWith(2)); });
  }
  void onEnteredBackground() override {}
  void onEnteringForeground() override {}

 private:
  Ask _ask;
};

// Passes on success alone. After an error scene 2 never comes, so the failure shows in the host's
// exit code.
class Arrival : public engine::PackageUpdaterListener {
 public:
  explicit Arrival(std::function<void()> done) : _done(std::move(done)) {}
  void onProgress(int, double, double) override {}
  void onSuccess() override { _done(); }
  void onError(engine::PackageError::Enum) override {}

 private:
  std::function<void()> _done;
};

class HostNetWaitTest : public ::testing::Test {
 protected:
  // The app lives on this function's stack, so it is set as the lifecycle before the host runs and
  // taken off again before returning. The ask callback runs inside host.run().
  int runHost(AskingApp::Ask ask) {
    AskingApp app(std::move(ask));
    engine::App::shared().setLifecycle(&app);
    desktop::HostOptions options;
    options.headless = true;
    options.seconds = kGameSecondsAllowed;
    options.untilScene = 2;
    options.writableDir = writable.path();
    options.resourceRoot = testing_support::fixturePath("desktop");
    options.serverUrl = server.baseUrl();
    Host host(options, out);
    int code = host.run();
    engine::App::shared().setLifecycle(nullptr);  // the app goes with this call
    return code;
  }

  testing_support::TempWritableDir writable;
  testing_support::LoopbackServer server;
  std::ostringstream out;
  std::unique_ptr<Arrival> arrival;  // outlives the updater that calls it
  // Declared after arrival because members are destroyed in reverse order: the updater goes first,
  // while its listener still exists.
  std::unique_ptr<engine::PackageUpdater> updater;
};

}  // namespace

TEST_F(HostNetWaitTest, AHeadlessRunWaitsForARequestOnTheMakerLibrarysWorker) {
  server->onRoute("GET", "/slow", [](const devserver::RawCall&) { return devserver::Reply::text("ok"); });
  // The route answers at once by itself; the delay is laid over it as a fault on the same path.
  server->fault(devserver::Match::raw("/slow"), devserver::Fault::delay(kAnswerDelayMs));
  std::string url = server.url("/slow");
  int code = runHost([url](std::function<void()> answered) {
    tolvask::TaskThreadTimer::init();
    auto* request = new tolvask::HttpRequest();
    request->setMethod(tolvask::HttpRequest::Get);
    request->setAddress(url);
    // Goes on whatever the response holds, so this test is about the host waiting for the worker
    // and not about the content of the answer.
    request->setMainCompletion([answered](tolvask::HttpRequest*, tolvask::HttpResponse*) { answered(); });
    tolvask::TaskThread::share()->queue()->addTask(tolvask::HttpTask::create(request));
  });
  EXPECT_EQ(code, Host::kOk) << out.str();
}

TEST_F(HostNetWaitTest, AHeadlessRunWaitsForAPackageDownload) {
  std::string zip = writable.path() + "built.zip";
  ASSERT_TRUE(testing_support::writeZip(zip, {{"a.json", "{}"}}));
  std::string package;
  // Reads the archive back into a string, used here as a plain byte buffer, so that the route can
  // serve it from memory.
  ASSERT_TRUE(engine::Files::shared().readText(zip, package));
  server->onRoute("GET", "/res/version.txt", [](const devserver::RawCall&) { return devserver::Reply::text("v2\n"); });
  server->onRoute("GET", "/res/package.zip",
                  [package](const devserver::RawCall&) { return devserver::Reply::bytes(package, "application/zip"); });
  // The version file is answered without delay; the wait falls on the package itself.
  server->fault(devserver::Match::raw("/res/package.zip"), devserver::Fault::delay(kAnswerDelayMs));
  std::string storage = writable.path() + "store/";
  int code = runHost([this, storage](std::function<void()> answered) {
    engine::Files::shared().makeDirs(storage);
    // Kept in the fixture, since the download goes on after this callback has returned.
    updater = std::make_unique<engine::PackageUpdater>(server.url("/res/package.zip"), server.url("/res/version.txt"),
                                                       storage);
    arrival = std::make_unique<Arrival>(answered);
    updater->setListener(arrival.get());
    // With no update reported nothing is downloaded and scene 2 never comes, so the run could not
    // end with kOk by skipping the download.
    if (updater->checkForUpdate()) updater->update();
  });
  EXPECT_EQ(code, Host::kOk) << out.str();
}
