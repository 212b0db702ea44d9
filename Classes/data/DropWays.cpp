/*
 * Gathers the numbered way and value keys of one row into a compact list that keeps key order.
 */
#include "data/DropWays.h"

#include <string>

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

std::vector<std::pair<int, int>> readDropWays(const rapidjson::Value& json) {
  std::vector<std::pair<int, int>> ways;
  for (int k = 1; k <= 4; ++k) {
    std::string n = std::to_string(k);
    int way = decimalValue(readJsonValue(("dropway" + n).c_str(), json, std::string()));
    int value = decimalValue(readJsonValue(("value" + n).c_str(), json, std::string()));
    // With ways 3, 0, 5, 0 the list has two entries, so an entry's position is not its k.
    if (way != 0) ways.emplace_back(way, value);
  }
  return ways;
}
