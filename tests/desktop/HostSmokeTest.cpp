/*
 * Runs the whole desktop host inside the test process and judges each run by its exit code and its
 * transcript lines. SetUp gives the loopback server its answers and fills the options shared by
 * the tests; a test then changes some options, may write a script file, calls runHost and searches
 * the lines it copied. The tests cover a full road to the hub, the different ways a run can end
 * early, the game clock and the pictures taken on the way.
 */
#include "desktop/Host.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "devserver/RawCall.h"
#include "devserver/Reply.h"
#include "devserver/SocketCall.h"
#include "devserver/SocketReply.h"
#include "engine/base/Clock.h"
#include "tests/desktop/StandInApp.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDirs.h"

using desktop::Host;
using desktop::HostOptions;

namespace {

// The host over the stand-in road, against the local server.
class HostSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server->onRoute("POST", "/gate/GetResourceServlet", [](const devserver::RawCall&) {
      Json::Value reply;
      reply["errorCode"]["code"] = 0;
      reply["errorCode"]["desc"] = "";
      // Set as an explicit array, since a Json::Value left at its default would be written as
      // null.
      reply["server_list"] = Json::Value(Json::arrayValue);
      return devserver::Reply::json(reply);
    });
    // The error travels in the reply's envelope while the HTTP status stays 200, which is why the
    // transcript is expected to read "200, code 5".
    server->onRoute("GET", "/zone/1/CheckLoginServlet",
                    [](const devserver::RawCall&) { return devserver::Reply::errorCode(5, "session lost"); });
    // The form body is kept so that a test can compare what the client really sent with what the
    // transcript shows. The road still goes on to scene 2 after this answer's code 16.
    server->onRoute("POST", "/zone/1/PlatLoginServlet", [this](const devserver::RawCall& call) {
      loginBody = call.body();
      return devserver::Reply::errorCode(16, "");
    });
    server->onSocket("CSQ_Init", [](devserver::SocketCall&) {
      Json::Value data;
      data["player_id"] = 10001;
      return devserver::SocketReply::ok(data);
    });
    options.headless = true;
    // An upper bound for runs that should end for another reason, such as a scene reached or a
    // stall. Tests about the time bound itself set a smaller value.
    options.seconds = 120;
    options.writableDir = writable.path();
    options.resourceRoot = testing_support::fixturePath("desktop");
    options.serverUrl = server.baseUrl();
  }

  void useScript(const std::string& text) {
    options.scriptFile = writable.path() + "road.script";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the host opens the file.
    std::ofstream(options.scriptFile) << text;
  }

  int runHost() {
    // The lifecycle is one pointer for the whole process, so it is set on each run, also to null,
    // and does not depend on what an earlier test left there.
    engine::App::shared().setLifecycle(withApp ? &app : nullptr);
    Host host(options, out);
    int code = host.run();
    // Copied out because the transcript is reached through the host, which is destroyed when this
    // method returns.
    lines = host.transcript().lines();
    if (engine::App::shared().lifecycle() == &app) engine::App::shared().setLifecycle(nullptr);
    return code;
  }

  // The index of the first line from `from` on that holds the text, or -1.
  int find(const std::string& text, int from = 0) const {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
      if (lines[i].find(text) != std::string::npos) return i;
    return -1;
  }

  testing_support::TempWritableDir writable;
  testing_support::LoopbackServer server;
  desktop_test::StandInApp app;
  bool withApp = true;
  HostOptions options;
  std::ostringstream out;
  std::vector<std::string> lines;
  std::string loginBody;  // written on the server's thread, read after it stops
};

const char* const kRoad =
    "# the stand-in road, as far as the hub\n"
    "wait scene 1\n"
    "wait notification onPlatformInitDidFinish\n"
    "type _accountBox \"demo@example.com\"\n"
    "type _passwordBox \"hunter2\"\n"
    "wait reply GetResourceServlet\n"
    "wait reply CSQ_Init\n"  // the channel opens after the zone list; its answer can trail the login
    "tap loginClicked\n"
    "wait reply PlatLoginServlet\n"
    "wait scene 2\n";

}  // namespace

TEST_F(HostSmokeTest, TheHostDrivesTheRoadToTheHubAndWritesATranscript) {
  options.untilScene = 2;
  useScript(kRoad);
  ASSERT_EQ(runHost(), Host::kOk) << out.str();
  server.stop();

  // In the order the road takes them.
  const char* const expected[] = {
      "host: library loaded (JNI 1.4)",
      "host: renderer initialised at 640x960",
      "scene 18 entered (StandInLogo)",
      "channel: init → onPlatformInitDidFinish",  // the screen asks as it enters
      "scene 1 entered (StandInLogin)",
      "http → POST /gate/GetResourceServlet",
      "http ← POST /gate/GetResourceServlet: 200, code 0",
      "dialog StandInDialog: \"Zone list ready\"",
      "tap loginClicked (ImageTapItem at 320,200)",
      "channel: login demo → onPlatformLogined",
      "channel: zone login form for demo",
      "http → POST /zone/1/PlatLoginServlet",
      "http ← POST /zone/1/PlatLoginServlet: 200, code 16",
      "scene 2 entered (StandInHub)",
      "host: reached scene 2; stopping",
      "host: summary: 3 screens reached (18, 1, 2); ",
  };
  // Each search starts at the line of the last match, not after it, so two expected texts may
  // share a line. A missing text leaves the position where it was, so one gap gives one failure
  // and not one for every text after it.
  int at = 0;
  for (const char* text : expected) {
    int next = find(text, at);
    EXPECT_GE(next, 0) << "missing, or out of order: " << text << "\n" << out.str();
    if (next >= 0) at = next;
  }
  // Looked for from the start of the transcript, because only its presence matters and not its
  // place in the order above. Matching the "***" also proves that the session id is masked.
  EXPECT_GE(find("http ← GET /zone/1/CheckLoginServlet?gsessionId=***: 200, code 5"), 0) << out.str();
  // The account is shown in full with its length, 16 characters, while the password step gives
  // only the length, 7, and hides the text.
  EXPECT_GE(find("script line 4: type 16 characters into _accountBox: \"demo@example.com\""), 0) << out.str();
  EXPECT_GE(find("script line 5: type 7 characters into _passwordBox: ***"), 0) << out.str();
  EXPECT_GE(find("ws connect ws://127.0.0.1:" + std::to_string(server.port()) + "/socket"), 0) << out.str();
  EXPECT_LT(find("ws open"), find("ws → CSQ_Init #1")) << out.str();
  EXPECT_LT(find("ws → CSQ_Init #1"), find("ws ← CSA_Init #1")) << out.str();

  // The whole output stream is searched, not just single lines. The password is typed by the
  // script and the token is posted in the login form, so both do pass through the run.
  for (const char* secret : {"s3cr3tSession", "hunter2", "t0ken-XYZ"})
    EXPECT_EQ(out.str().find(secret), std::string::npos) << secret << " reached the transcript";

  // Masking must touch the transcript only: the text boxes and the login form still get the real
  // values.
  EXPECT_EQ(desktop_test::record().accountText, "demo@example.com");
  EXPECT_EQ(desktop_test::record().passwordText, "hunter2");
  EXPECT_EQ(desktop_test::record().loginTaps, 1);
  EXPECT_EQ(loginBody, "uid=demo&token=t0ken-XYZ&channel=desktop") << "the configured account logs in";
}

TEST_F(HostSmokeTest, WithoutAStandInTheNativeEntryLaunchesTheGamesOwnStartUp) {
  // With no lifecycle set, the native entry has to start the game by itself. Scene 2 is out of
  // reach in this short run, so the test asks only for a result other than kOk and for the logo
  // screen.
  withApp = false;
  options.untilScene = 2;
  options.seconds = 5;
  EXPECT_NE(runHost(), Host::kOk) << out.str();
  EXPECT_EQ(find("no application answered the launch"), -1) << out.str();
  EXPECT_GE(find("scene 18 entered"), 0) << "the logo screen: " << out.str();
}

TEST_F(HostSmokeTest, AHeadlessRunThatStopsMovingEndsWhereTheScreensEnd) {
  options.untilScene = 2;  // the stand-in waits for a log-in tap that never comes
  options.stallSeconds = 5;
  // With no real time demanded, the 5 quiet seconds are enough to end the run, long before the
  // bound of 120 set in SetUp.
  options.stallRealSeconds = 0;
  EXPECT_EQ(runHost(), Host::kStalled) << out.str();
  int stalled = find("host: nothing has happened for 5 s in scene 1 (StandInLogin)");
  EXPECT_GE(stalled, 0) << out.str();
  EXPECT_GT(stalled, find("dialog StandInDialog")) << "the road went as far as it could first";
}

TEST_F(HostSmokeTest, AStepThatIsNotDoneInTimeFailsTheRun) {
  // The step's own limit of 2 s is far below the run's 120 s, so it is the step that fails. A
  // missed scene gives the same exit code, so the transcript line is needed to tell the two apart.
  useScript("wait scene 1\ntap noSuchButton within 2\n");
  EXPECT_EQ(runHost(), Host::kNotReached) << out.str();
  EXPECT_GE(find("script line 2: tap noSuchButton: not done within 2 s"), 0) << out.str();
}

TEST_F(HostSmokeTest, AnOptionalStepIsSkippedAndTheTimeBoundEndsTheRun) {
  useScript("tap noSuchButton within 1 optional\nwait scene 1\n");
  // The script finishes, but this scene is never entered, so the run goes on to its 4 s bound and
  // ends as kNotReached. The skipped step uses up 1 s of those 4.
  options.untilScene = 99;
  options.seconds = 4;
  EXPECT_EQ(runHost(), Host::kNotReached) << out.str();
  EXPECT_GE(find("script line 1: tap noSuchButton: skipped, not done within 1 s"), 0) << out.str();
  EXPECT_GE(find("script line 2: scene 1 is running"), 0) << out.str();
  EXPECT_GE(find("host: scene 99 not reached within 4 s"), 0) << out.str();
}

TEST_F(HostSmokeTest, ABadScriptStopsTheHostBeforeTheLaunch) {
  // The first line is valid and only the second is wrong. As the library is never loaded, the
  // whole script must have been read before any step was played.
  useScript("wait scene 1\njump loginClicked\n");
  EXPECT_EQ(runHost(), Host::kBadSetup);
  EXPECT_GE(find("line 2: unknown step \"jump\""), 0) << out.str();
  EXPECT_EQ(find("library loaded"), -1);
}

TEST_F(HostSmokeTest, AHeadlessRunsGameClockStartsWhereItIsToldTo) {
  const std::int64_t evening = 1767038700;  // a Monday, 20:05 UTC
  options.clockStart = evening;
  options.seconds = 2;
  EXPECT_EQ(runHost(), Host::kOk) << out.str();
  // The clock is read after the host has gone, so it must keep the game's time. After a 2 s run it
  // should stand at 1767038702 or a little later; the 30 s limit leaves slack yet rules out the
  // real time of day.
  const std::int64_t now = engine::Clock::wallMs() / 1000;
  EXPECT_GE(now, evening + 2);
  EXPECT_LT(now, evening + 30) << "game time runs on from the start, not from the time of day";
}

TEST_F(HostSmokeTest, AWindowedRunKeepsToTheRealClockUntilItsTimeIsUp) {
  options.headless = false;
  // Kept short because a windowed run spends this time for real. With no scene asked for, running
  // out of time counts as success.
  options.seconds = 1.2;
  EXPECT_EQ(runHost(), Host::kOk) << out.str();
  EXPECT_GE(find("scene 18 entered (StandInLogo)"), 0) << out.str();
  EXPECT_GE(find("host: 1.2 s have passed; stopping"), 0) << out.str();
}

TEST_F(HostSmokeTest, PicturesShowEachScreenAndDialogOnceSettledAndOneAtAGivenTime) {
  options.untilScene = 2;
  options.picturesDir = writable.path() + "pictures";
  // The test creates neither the pictures folder nor "at", so the files opened below exist only if
  // the run makes both.
  options.pictureAt = desktop::PictureAt{0.5, writable.path() + "at/logo.png"};
  useScript(kRoad);
  ASSERT_EQ(runHost(), Host::kOk) << out.str();
  server.stop();

  // A name holds a running number, the scene and the class shown. The dialog gets its own number,
  // 003, but keeps scene 1, the scene it was opened over.
  const char* const expected[] = {"001-scene18-StandInLogo.png", "002-scene1-StandInLogin.png",
                                  "003-scene1-StandInDialog.png", "004-scene2-StandInHub.png"};
  int at = 0;
  for (const char* name : expected) {
    int next = find(std::string("picture ") + name, at);
    EXPECT_GE(next, 0) << "missing, or out of order: " << name << "\n" << out.str();
    if (next >= 0) at = next;
  }
  EXPECT_LT(find("scene 2 entered"), find("picture 004-scene2-StandInHub.png")) << "taken once the hub settled";
  EXPECT_GE(find("picture at 0.500 s: " + options.pictureAt->file), 0) << out.str();
  // The check line must come directly after its picture line. If both were missing, the comparison
  // would be -1 against 0 and still fail.
  EXPECT_EQ(find("picture check 004-scene2-StandInHub.txt: "), find("picture 004-scene2-StandInHub.png") + 1)
      << "each picture's check beside it\n"
      << out.str();
  EXPECT_TRUE(std::filesystem::exists(options.picturesDir + "/004-scene2-StandInHub.txt"));

  std::vector<std::string> files{options.pictureAt->file};
  for (const char* name : expected) files.push_back(options.picturesDir + "/" + name);
  for (const std::string& file : files) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    // Cairo reports an unreadable file through the surface's status and not through a null
    // pointer, so the status has to be tested before the sizes mean anything.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << file;
    EXPECT_EQ(cairo_image_surface_get_width(png), 640);
    EXPECT_EQ(cairo_image_surface_get_height(png), 960);
    cairo_surface_destroy(png);
  }
}

TEST_F(HostSmokeTest, APictureTimeAfterTheRunIsReportedNotTaken) {
  options.seconds = 2;
  // 50 s lies beyond the 2 s run. The picture that was not taken is reported, but the exit code
  // stays kOk.
  options.pictureAt = desktop::PictureAt{50, writable.path() + "late.png"};
  EXPECT_EQ(runHost(), Host::kOk) << out.str();
  EXPECT_GE(find("host: no picture at 50.000 s: the run ended at"), 0) << out.str();
  EXPECT_FALSE(std::filesystem::exists(options.pictureAt->file));
}
