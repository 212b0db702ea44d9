/*
 * Brings up a local server and a platform server on one shared clock, then writes the files a host
 * needs to reach them. The constructor's order matters: the server starts first, the platform is
 * linked to it, and the configuration comes last because it holds the server's address and the
 * platform's public key. hostOptions() then puts a script beside that configuration, and stop()
 * ends the server once. UtcZone separately switches the process's time zone and puts it back.
 */
#include "tests/support/TourWorld.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

#include "devserver/ControlRoutes.h"
#include "devserver/PlatformLink.h"
#include "engine/services/PlistText.h"
#include "engine/services/PlistValue.h"

namespace testing_support {

TourWorld::TourWorld(const std::string& dataDir, const std::string& stateDir, const std::string& clientDir,
                     std::uint16_t port)
    : _clientDir(clientDir), _controlToken("tour-control-token") {
  const auto origin = std::chrono::steady_clock::now();
  // Both servers get a copy with the same origin, so they agree on the time: 2.5 s after
  // construction each reads kSundayEvening * 1000 + 2500. The steady clock keeps changes to the
  // system time out of it.
  auto clock = [origin] {
    auto elapsed = std::chrono::steady_clock::now() - origin;
    return kSundayEvening * 1000 + std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  };
  devserver::ServerOptions options;
  options.dataDir = dataDir;
  options.stateDir = stateDir;
  options.drawSeed = 7;
  options.nowMs = clock;
  options.port = port;
  // The headless host fast-forwards its clock, as the tour's server knows (devserver-run --loop-scale).
  options.limits.identicalRequests *= 20;
  options.limits.routeRequests *= 20;
  _server = std::make_unique<devserver::Server>(std::move(options));
  _server->start();
  devserver::PlatformOptions platform;
  platform.nowMs = clock;
  // The demo's own pair, as devserver-run takes it: no key made per run.
  std::string key = readFile(dataDir + "/keys/demo_platform.pem");
  // A missing file reads as an empty string, and keyPem then keeps its default.
  if (!key.empty()) platform.keyPem = key;
  _platform = std::make_unique<devserver::PlatformServer>(std::move(platform));
  devserver::linkPlatform(*_server, *_platform);
  devserver::ControlRoutes::install(*_server, _controlToken);
  writeConfig();
}

TourWorld::~TourWorld() { stop(); }

std::vector<std::string> TourWorld::stop() {
  // After an explicit stop() the destructor's call ends here; without one, the destructor drops
  // the list of failures.
  if (_stopped) return {};
  _stopped = true;
  return _server->stop();
}

std::string TourWorld::sourceDir() { return VALEMOOR_SOURCE_DIR; }

std::string TourWorld::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

desktop::HostOptions TourWorld::hostOptions(const std::string& scriptText, double seconds) const {
  desktop::HostOptions options;
  options.headless = true;
  options.seconds = seconds;
  options.writableDir = _clientDir;
  options.scriptFile = _clientDir + "road.script";
  // The temporary stream closes at the end of this statement, so the script is written out before
  // the options are returned. A later call overwrites it. _clientDir must end in a slash, as names
  // are appended directly.
  std::ofstream(options.scriptFile, std::ios::binary | std::ios::trunc) << scriptText;
  options.clockStart = kSundayEvening;
  options.resourceRoot = sourceDir() + "/Resources/";
  return options;
}

// The configuration scripts/demo.sh writes for the host.
void TourWorld::writeConfig() const {
  using engine::PlistValue;
  const std::string base = _server->baseUrl();
  PlistValue::Dict config = {
      {"host", PlistValue::string(base)},
      {"clientID", PlistValue::integer(1)},
      {"language", PlistValue::string("cn")},
      {"homepage", PlistValue::string(base + "/web/index.html")},
      {"EnableTapjoy", PlistValue::boolean(false)},
      {"platformPublicKey", PlistValue::string(_platform->publicKeyPem())},
      {"desktopChannelUid", PlistValue::string("veteran")},
      {"desktopChannelToken", PlistValue::string("veteran-token")},
      {"desktopControlToken", PlistValue::string(_controlToken)},
      {"storePage", PlistValue::string(base + "/web/store.html")},
      {"facebookPage", PlistValue::string(base + "/web/facebook.html")},
  };
  std::ofstream(_clientDir + "config.plist", std::ios::binary | std::ios::trunc)
      << engine::plistText(PlistValue::dict(std::move(config)));
}

UtcZone::UtcZone() {
  if (const char* tz = std::getenv("TZ")) _old = tz;
  setenv("TZ", "UTC", 1);
  tzset();
}

UtcZone::~UtcZone() {
  // TZ that was unset is removed again, not left as an empty string.
  if (_old)
    setenv("TZ", _old->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace testing_support
