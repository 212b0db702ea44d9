/*
 * Lets a text become a file name only when each of its bytes is on a short ASCII list; the prefix
 * and suffix are taken as they are.
 */
#include "base/AssetNames.h"

#include "engine/base/Log.h"

namespace asset_names {

bool isPlain(const std::string& name) {
  // The loop below passes single dots, so "a..b" has to be caught here.
  if (name.empty() || name.find("..") != std::string::npos) return false;
  for (char c : name) {
    bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string fileName(const std::string& prefix, const std::string& name, const std::string& suffix,
                     const char* context) {
  if (isPlain(name)) return prefix + name + suffix;
  engine::Log::logf(engine::LogLevel::Warn, "game", "%s: texture name is not plain, shown as missing", context);
  return "";
}

}  // namespace asset_names
