/*
 * Stores a zone's charts and tests chart names, which are 1 to 64 ASCII letters, digits or
 * underscores. setChart() replaces a chart of the same name and does not test the name itself, so
 * callers run validChartName() first.
 */
#include "devserver/Zone.h"

#include <utility>

namespace devserver {

namespace {

constexpr std::size_t kMaxChartName = 64;

bool isNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

void Zone::setChart(const std::string& chartName, Json::Value rows, std::string version) {
  charts[chartName] = Chart{std::move(rows), std::move(version)};
}

bool Zone::validChartName(const std::string& name) {
  if (name.empty() || name.size() > kMaxChartName) return false;
  for (char c : name) {
    if (!isNameCharacter(c)) return false;
  }
  return true;
}

}  // namespace devserver
