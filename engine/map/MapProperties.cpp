/*
 * Looks up map values kept as text and converts them on each call, numbers going through one
 * strict parser.
 */
#include "engine/map/MapProperties.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {

std::string MapProperties::getString(const std::string& name, const std::string& def) const {
  auto it = _values.find(name);
  return it == _values.end() ? def : it->second;
}

int MapProperties::getInt(const std::string& name, int def) const {
  double v = 0;
  if (!parseNumber(getString(name), v)) return def;
  // Truncating before the range check lets 2147483647.5 through as 2147483647 and turns -0.9 into
  // 0.
  v = std::trunc(v);
  if (v < INT_MIN || v > INT_MAX) return def;
  return static_cast<int>(v);
}

float MapProperties::getFloat(const std::string& name, float def) const {
  double v = 0;
  if (!parseNumber(getString(name), v) || std::fabs(v) > 3.0e38) return def;
  return static_cast<float>(v);
}

bool MapProperties::parseNumber(const std::string& text, double& out) {
  if (text.empty() || text.size() > 64) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(begin, &end);
  // strtod stops at the first character it cannot use, so "12px" ends early and fails here.
  if (end != begin + text.size() || errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace engine
