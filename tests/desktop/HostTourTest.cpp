// The tour's road (scripts/tour.script) played in-process by the real game against the local server's demo
// world over loopback, as scripts/tour.sh plays it with the two programs.
#include "desktop/Host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/Script.h"
#include "devserver/ControlRoutes.h"
#include "engine/services/PlistText.h"
#include "engine/services/PlistValue.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Takedown.h"
#include "tests/support/TempDirs.h"

using desktop::Host;
using desktop::HostOptions;

namespace {

const std::string kSource = VALEMOOR_SOURCE_DIR;
// A Sunday, 20:05 UTC: inside the world boss's evening window.
constexpr std::int64_t kSundayEvening = 1798401900;  // 2026-12-27
constexpr const char* kControlToken = "tour-control-token";

const char* const kLoginRoad =
    "wait scene 1 within 60\n"
    "wait reply GetResourceServlet within 60\n"
    "tap loginClicked within 30\n"
    "tap confirmClicked within 20 optional\n"
    "wait scene 20 within 60 optional\n"
    "tap closeClicked within 10 optional\n"
    "wait scene 2 within 60\n";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The client's local time is UTC for the run, as the tour runs the host under TZ=UTC; put back after.
class UtcZone {
 public:
  UtcZone() {
    if (const char* tz = std::getenv("TZ")) _old = tz;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  ~UtcZone() {
    if (_old)
      setenv("TZ", _old->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> _old;
};

// One run of the host as `veteran` against a loopback server of the demo world (or a copy of it), on the
// tour's clock; the client's writable folder is the fixture's, so a later run is a returning player.
class HostTourTest : public ::testing::Test {
 protected:
  struct Run {
    int code = -1;
    std::vector<std::string> lines;
    std::vector<std::string> serverFailures;
    std::string text() const {
      std::string all;
      for (const std::string& line : lines) all += line + "\n";
      return all;
    }
    int find(const std::string& part, int from = 0) const {
      for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].find(part) != std::string::npos) return i;
      return -1;
    }
    int count(const std::string& part) const {
      int n = 0;
      for (const std::string& line : lines) n += line.find(part) != std::string::npos;
      return n;
    }
    // Screens entered and dialogs shown; a screen that is itself a dialog (its line right after the scene's)
    // counts once, as it has one picture.
    int screensAndDialogs() const {
      static const std::regex entered("^scene [0-9]+ entered \\(([A-Za-z0-9_]+)\\)$");
      static const std::regex dialog("^dialog ([A-Za-z0-9_]+)[ :]");
      int n = 0;
      std::string screen;
      for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_search(line, m, entered)) {
          ++n;
          screen = m[1];
        } else if (std::regex_search(line, m, dialog)) {
          n += m[1] != screen;
          screen.clear();
        } else if (line.rfind("picture ", 0) != 0) {
          screen.clear();
        }
      }
      return n;
    }
    // The layout check's faults: a node off the screen, a text cut short.
    std::vector<std::string> layoutFindings() const {
      static const std::regex fit("^picture finding [^:]*: (off screen|too wide|too tall): ");
      std::vector<std::string> found;
      for (const std::string& line : lines)
        if (std::regex_search(line, fit)) found.push_back(line);
      return found;
    }
  };

  Run play(const std::string& scriptText, double seconds, const std::string& dataDir = kSource + "/devserver/data") {
    const auto origin = std::chrono::steady_clock::now();
    devserver::ServerOptions serverOptions;
    serverOptions.dataDir = dataDir;
    serverOptions.stateDir = state.path();
    serverOptions.drawSeed = 7;
    // The headless host fast-forwards its clock, as the tour's server knows (devserver-run --loop-scale).
    serverOptions.limits.identicalRequests *= 20;
    serverOptions.limits.routeRequests *= 20;
    serverOptions.nowMs = [origin] {
      auto elapsed = std::chrono::steady_clock::now() - origin;
      return kSundayEvening * 1000 + std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    };
    if (port) serverOptions.port = port;  // the client keeps the shared package's version per address
    testing_support::LoopbackServer server(serverOptions);
    port = server.port();
    EXPECT_TRUE(devserver::ControlRoutes::install(server.server(), kControlToken));
    writeConfig(server);

    HostOptions options;
    options.headless = true;
    options.seconds = seconds;
    options.writableDir = client.path();
    options.scriptFile = client.path() + "road.script";
    std::ofstream(options.scriptFile) << scriptText;
    options.picturesDir = pictures.path();
    options.clockStart = kSundayEvening;
    options.resourceRoot = kSource + "/Resources/";

    Run run;
    std::ostringstream out;
    {
      UtcZone utc;
      Host host(options, out);
      run.code = host.run();
      run.lines = host.transcript().lines();
    }
    run.serverFailures = server.stopAndTakeFailures();
    return run;
  }

  // The configuration the demo writes for the host (scripts/demo.sh).
  void writeConfig(testing_support::LoopbackServer& server) {
    using engine::PlistValue;
    const std::string base = server.baseUrl();
    PlistValue::Dict config = {
        {"host", PlistValue::string(base)},
        {"clientID", PlistValue::integer(1)},
        {"language", PlistValue::string("cn")},
        {"homepage", PlistValue::string(base + "/web/index.html")},
        {"EnableTapjoy", PlistValue::boolean(false)},
        {"platformPublicKey", PlistValue::string(server.platform()->publicKeyPem())},
        {"desktopChannelUid", PlistValue::string("veteran")},
        {"desktopChannelToken", PlistValue::string("veteran-token")},
        {"desktopControlToken", PlistValue::string(kControlToken)},
        {"storePage", PlistValue::string(base + "/web/store.html")},
        {"facebookPage", PlistValue::string(base + "/web/facebook.html")},
    };
    std::ofstream(client.path() + "config.plist", std::ios::binary | std::ios::trunc)
        << engine::plistText(PlistValue::dict(std::move(config)));
  }

  testing_support::TempWritableDir client;
  testing_support::TempWritableDir state;
  testing_support::TempWritableDir pictures;
  std::uint16_t port = 0;
};

}  // namespace

TEST_F(HostTourTest, TheTourGoesEveryRoadInOrderAndAReturningPlayerDownloadsNoTableAgain) {
  const std::string script = readFile(kSource + "/scripts/tour.script");
  desktop::ParsedScript parsed = desktop::parseScript(script);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  Run tour = play(script, 900);
  const std::string text = tour.text();
  ASSERT_EQ(tour.code, Host::kOk) << text;
  EXPECT_GE(tour.find("host: the script is done"), 0) << text;

  // Every screen the road waits for, entered in the road's order.
  int at = 0;
  for (const desktop::ScriptStep& step : parsed.steps) {
    if (step.kind != desktop::ScriptStep::Kind::WaitScene || step.optional) continue;
    const std::string entered = "scene " + std::to_string(step.sceneId) + " entered";
    int next = tour.find(entered, at);
    EXPECT_GE(next, 0) << "script line " << step.line << ": " << entered << " missing or out of order";
    if (next >= 0) at = next;
  }
  EXPECT_TRUE(tour.serverFailures.empty()) << "the local server: " << ::testing::PrintToString(tour.serverFailures);
  EXPECT_TRUE(tour.layoutFindings().empty()) << ::testing::PrintToString(tour.layoutFindings());
  EXPECT_GT(tour.count("picture check "), 20);
  int pictures = 0;
  for (const std::string& line : tour.lines) pictures += std::regex_search(line, std::regex("^picture [0-9]{3}-scene"));
  EXPECT_EQ(pictures, tour.screensAndDialogs()) << "one picture for each screen entered and each dialog shown";
  EXPECT_EQ(tour.count("spinner shown"), tour.count("spinner gone after ")) << "every spinner ends";
  EXPECT_EQ(tour.find("host: a spinner still shows"), -1);
  EXPECT_GT(tour.count("ws → CSQ_GetGameResource"), 0) << "a first run downloads the tables";
  // No secret of the run in any line.
  for (const char* secret : {"veteran-token", kControlToken}) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  EXPECT_FALSE(std::regex_search(text, std::regex("gsessionId=[^*]"))) << "a session id in the transcript";

  // A new launch of the application, as a new process would see it, keeping the player's folder.
  testing_support::runTakedown();
  Run again = play(kLoginRoad, 120);
  ASSERT_EQ(again.code, Host::kOk) << again.text();
  EXPECT_EQ(again.count("ws → CSQ_GetGameResource"), 0) << "the tables were kept\n" << again.text();
  EXPECT_GE(again.find("scene 2 entered"), 0);
}

TEST_F(HostTourTest, AScreenWhoseTextIsCutShortIsReported) {
  // The demo world with an item whose name no label of the login calendar holds.
  testing_support::TempWritableDir data;
  std::filesystem::copy(kSource + "/devserver/data", data.path(), std::filesystem::copy_options::recursive);
  const std::string texts = data.path() + "package/localization.json";
  std::string table = readFile(texts);
  const std::string name = "\"zh\": \"Small Energy Potion\"";
  ASSERT_NE(table.find(name), std::string::npos);
  table.replace(table.find(name), name.size(), "\"zh\": \"Small Energy Potion of the Long Northern Winter\"");
  std::ofstream(texts, std::ios::binary | std::ios::trunc) << table;

  Run run = play(kLoginRoad, 120, data.path());
  ASSERT_EQ(run.code, Host::kOk) << run.text();
  std::vector<std::string> findings = run.layoutFindings();
  ASSERT_FALSE(findings.empty()) << run.text();
  EXPECT_NE(findings.front().find("ContinueRewardLayer"), std::string::npos) << findings.front();
  EXPECT_NE(findings.front().find("Small Energy Potion of the Long Northern Winter"), std::string::npos)
      << findings.front();
}
