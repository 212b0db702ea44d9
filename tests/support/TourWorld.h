#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/HostOptions.h"
#include "devserver/PlatformServer.h"
#include "devserver/Server.h"

namespace testing_support {

// The tour's set-up in one process, as scripts/tour.sh makes it with two programs: the local server with a demo
// world (its data folder, a state folder of the caller's) on loopback, its clock and the host's starting on a
// Sunday at 20:05 UTC (inside the world boss's window), the platform server linked to it, the control routes
// under a token of the run, and the host's configuration for `veteran` written into the client's folder.
class TourWorld {
 public:
  static constexpr std::int64_t kSundayEvening = 1798401900;  // 2026-12-27 20:05 UTC

  // port 0: any free one; else that port (the client keeps the shared package's version per address).
  TourWorld(const std::string& dataDir, const std::string& stateDir, const std::string& clientDir,
            std::uint16_t port = 0);
  ~TourWorld();
  TourWorld(const TourWorld&) = delete;
  TourWorld& operator=(const TourWorld&) = delete;

  // Headless, on the tour's clock, with the script written into the client's folder.
  desktop::HostOptions hostOptions(const std::string& scriptText, double seconds) const;
  std::uint16_t port() const { return _server->port(); }
  const std::string& controlToken() const { return _controlToken; }
  // Stops the server; what it counts as failures (unhandled or looping requests, handler exceptions).
  std::vector<std::string> stop();

  static std::string sourceDir();
  static std::string readFile(const std::string& path);

 private:
  void writeConfig() const;

  std::string _clientDir;
  std::string _controlToken;
  std::unique_ptr<devserver::Server> _server;
  std::unique_ptr<devserver::PlatformServer> _platform;
  bool _stopped = false;
};

// The client's local time is UTC while one lives, as the tour runs the host under TZ=UTC; put back after.
class UtcZone {
 public:
  UtcZone();
  ~UtcZone();
  UtcZone(const UtcZone&) = delete;
  UtcZone& operator=(const UtcZone&) = delete;

 private:
  std::optional<std::string> _old;
};

}  // namespace testing_support
