/*
 * Turns the command line into HostOptions and works out the default folders. parseHostOptions
 * walks the arguments once, finds the options with a single value in a table of parsers and stops
 * at the first error. Callers must check ok() before using the options, because a refused value
 * may already be stored in them.
 */
#include "desktop/HostOptions.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace desktop {
namespace {

bool parseSeconds(const std::string& text, double& out) {
  // The character test shuts out signs, exponents, hex and "inf", which strtod would accept.
  // "1.2.3" passes it but leaves end at the second dot, so the next test refuses it.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value) || value <= 0 || value > 1e6) return false;
  out = value;
  return true;
}

bool parseSceneId(const std::string& text, int& out) {
  // Six digits at most keep atoi within int.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::atoi(text.c_str());
  return true;
}

// Whole seconds since the epoch, from 2000 to 2100.
bool parseEpochSeconds(const std::string& text, std::int64_t& out) {
  // Ten digits are enough for the largest accepted value, 4102444799, and cannot overflow strtoll.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::strtoll(text.c_str(), nullptr, 10);
  return out >= 946684800 && out < 4102444800;
}

bool isHttpUrl(const std::string& text) {
  for (const char* scheme : {"http://", "https://"}) {
    std::string s = scheme;
    if (text.compare(0, s.size(), s) == 0 && text.size() > s.size() && text[s.size()] != '/') return true;
  }
  return false;
}

}  // namespace

const char* hostUsage() {
  return "usage: valemoor-desktop [--headless] [--seconds N] [--until-scene ID] [--script FILE]\n"
         "                        [--server URL] [--writable DIR] [--pictures DIR]\n"
         "                        [--picture-at SECONDS FILE] [--clock-start EPOCH_SECONDS]\n";
}

ParsedOptions parseHostOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  HostOptions& o = parsed.options;
  // One line per option that takes a value: false when the value is refused.
  const std::map<std::string, std::function<bool(const std::string&)>> valued = {
      {"--seconds", [&](const std::string& v) { return parseSeconds(v, o.seconds.emplace()); }},
      {"--until-scene", [&](const std::string& v) { return parseSceneId(v, o.untilScene.emplace()); }},
      {"--script", [&](const std::string& v) { return !(o.scriptFile = v).empty(); }},
      {"--server", [&](const std::string& v) { return isHttpUrl(o.serverUrl = v); }},
      {"--writable", [&](const std::string& v) { return !(o.writableDir = v).empty(); }},
      {"--pictures", [&](const std::string& v) { return !(o.picturesDir = v).empty(); }},
      {"--clock-start", [&](const std::string& v) { return parseEpochSeconds(v, o.clockStart.emplace()); }},
  };
  std::map<std::string, bool> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // Looking a name up adds it as false, so only its second appearance is refused.
    if (seen[name]) return {o, name + " given twice"};
    seen[name] = true;
    if (name == "--headless") {
      o.headless = true;
    } else if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--picture-at") {
      // The time and the file are at i + 1 and i + 2, so both must be inside the list.
      if (i + 2 >= args.size()) return {o, name + " needs a time and a file"};
      PictureAt& at = o.pictureAt.emplace();
      if (!parseSeconds(args[i + 1], at.seconds)) return {o, "bad value for " + name + ": \"" + args[i + 1] + "\""};
      if ((at.file = args[i + 2]).empty()) return {o, "bad value for " + name + ": \"\""};
      i += 2;
    } else if (auto it = valued.find(name); it != valued.end()) {
      if (i + 1 >= args.size()) return {o, name + " needs a value"};
      // The next argument is taken as it stands: after "--script", "--headless" is a file name and
      // does not switch the mode.
      const std::string& value = args[++i];
      if (!it->second(value)) return {o, "bad value for " + name + ": \"" + value + "\""};
    } else {
      return {o, "unknown option \"" + name + "\""};
    }
  }
  // Tested after the loop, so the two options may come in either order.
  if (o.clockStart && !o.headless)
    return {o, "--clock-start needs --headless (the real-time host keeps the real clock)"};
  return parsed;
}

// Relative paths in the environment are passed over. With neither variable usable the result is
// empty, and Host::prepareFolders then gives up.
std::string defaultWritableDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/valemoor/";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/valemoor/";
  return {};
}

std::string defaultResourceRoot() { return VALEMOOR_RESOURCES_DIR; }

}  // namespace desktop
