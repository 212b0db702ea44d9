#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// One picture of the screen at a time of the run.
struct PictureAt {
  double seconds = 0;
  std::string file;
};

// How the host runs, from its command line. The last three fields are not options: tests tune them.
struct HostOptions {
  bool headless = false;
  // Seconds of game time; headless runs without a bound stop after kDefaultHeadlessSeconds.
  std::optional<double> seconds;
  std::optional<int> untilScene;
  std::string scriptFile;
  // Replaces "host" of the configuration for this run.
  std::string serverUrl;
  // Empty: the per-user folder (defaultWritableDir).
  std::string writableDir;
  // Empty: no pictures of the screens as they settle.
  std::string picturesDir;
  std::optional<PictureAt> pictureAt;
  // Headless only: the game clock starts at this time (seconds since the epoch) instead of now, so a run
  // can meet a daily window (the world boss's evening) whatever the hour; the local server takes the same.
  std::optional<std::int64_t> clockStart;
  bool help = false;

  std::string resourceRoot;
  // Headless runs with a goal stop when nothing has happened for this much game time and real time.
  double stallSeconds = 30;
  double stallRealSeconds = 5;
};

constexpr double kDefaultHeadlessSeconds = 120;

struct ParsedOptions {
  HostOptions options;
  std::string error;  // empty when the command line was good
  bool ok() const { return error.empty(); }
};

// args without the program name.
ParsedOptions parseHostOptions(const std::vector<std::string>& args);
const char* hostUsage();
// $XDG_DATA_HOME/valemoor, else $HOME/.local/share/valemoor; empty when neither is set.
std::string defaultWritableDir();
// The packaged resources of this checkout.
std::string defaultResourceRoot();

}  // namespace desktop
