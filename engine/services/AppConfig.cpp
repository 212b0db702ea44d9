/*
 * Keeps one parsed property list in memory and answers typed lookups by key. load() replaces the
 * tree whether or not the file was usable, so values from an earlier file don't linger. The
 * getters look at the stored type first and convert just the types they accept, giving the
 * caller's default for the rest. Nothing here locks, so loading and reading belong on one thread.
 */
#include "engine/services/AppConfig.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Leaves out untouched on failure, so the caller's initial value stands.
bool wholeDecimal(const std::string& text, int& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long n = std::strtoll(text.c_str(), &end, 10);
  // Parsing in 64 bits lets "3000000000" be seen as too large for an int instead of being cut down
  // to one.
  if (errno == ERANGE || *end != '\0' || n < INT_MIN || n > INT_MAX) return false;
  // strtoll skips leading blanks, so " 5" gets this far and is refused because its first character
  // is no digit; "-5" passes with first at 1.
  std::size_t first = text.find_first_not_of("+-");
  if (first == std::string::npos || first > 1 || text[first] < '0' || text[first] > '9') return false;
  out = static_cast<int>(n);
  return true;
}

}  // namespace

AppConfig& AppConfig::shared() {
  static AppConfig* config = new AppConfig();  // kept until exit: workers may still read it while statics go
  return *config;
}

bool AppConfig::load(const std::string& name) {
  _name = name;
  PlistValue root = PlistValue::load(name);
  bool ok = root.isDict();
  if (!ok && !root.isNone())
    Log::logf(LogLevel::Warn, "engine", "config: %s has no dictionary at its root", name.c_str());
  // ok was taken earlier because root can't be asked about its type once moved from.
  _root = ok ? std::move(root) : PlistValue::dict({});
  return ok;
}

void AppConfig::clear() {
  _name.clear();
  _root = PlistValue();
}

std::string AppConfig::getString(const std::string& key, const std::string& def) const {
  return _root[key].asString(def);
}

int AppConfig::getInt(const std::string& key, int def) const {
  const PlistValue& v = _root[key];
  switch (v.type()) {
    case PlistValue::Type::Integer: {
      std::int64_t n = v.asInteger();
      return n < INT_MIN || n > INT_MAX ? def : static_cast<int>(n);
    }
    case PlistValue::Type::Real: {
      // Cutting goes toward zero, 2.9 to 2 and -2.9 to -2, and comes before the range test, so
      // 2147483647.5 still fits.
      double d = std::trunc(v.asReal());
      return d < INT_MIN || d > INT_MAX ? def : static_cast<int>(d);
    }
    case PlistValue::Type::String: {
      int n = 0;
      return wholeDecimal(v.asString(), n) ? n : def;
    }
    default:
      return def;
  }
}

bool AppConfig::getBool(const std::string& key, bool def) const {
  const PlistValue& v = _root[key];
  if (v.type() == PlistValue::Type::Boolean) return v.asBoolean();
  // Compared as a real, so 0.5 counts as true rather than being cut to 0 first.
  if (v.type() == PlistValue::Type::Integer || v.type() == PlistValue::Type::Real) return v.asReal() != 0;
  return def;
}

bool AppConfig::has(const std::string& key) const { return _root.has(key); }

std::vector<std::string> AppConfig::keys() const {
  std::vector<std::string> out;
  for (auto& member : _root.members()) out.push_back(member.first);
  return out;
}

void AppConfig::describe() const {
  std::string list;
  for (auto& key : keys()) list += (list.empty() ? "" : ", ") + key;
  Log::logf(LogLevel::Info, "engine", "config %s: %zu keys: %s", _name.c_str(), keys().size(), list.c_str());
}

}  // namespace engine
