/*
 * Parses star reward rows, splitting the reward text into number pairs, and searches the loaded
 * table for them. Both finders share firstMatching, a linear scan that stops at the first hit, so
 * the table must be filled before they are called.
 */
#include "data/StarRewardPrototype.h"

#include <rapidjson/document.h>

#include "base/StringUtil.h"
#include "data/DBTableBase.h"
#include "data/ReadJsonValue.h"

namespace {

template <class Match>
StarRewardPrototype* firstMatching(Match match) {
  // Bound by reference, so the address returned is that of the table's own row and not of a copy.
  for (auto& [id, row] : DBTableBase<StarRewardPrototype, int>::getDBTableInstance()) {
    if (match(row)) return &row;
  }
  return nullptr;
}

}  // namespace

std::optional<StarRewardPrototype> StarRewardPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("StarRewardPrototype", json)) return std::nullopt;
  StarRewardPrototype p;
  p.id = readJsonValue("iD", json, 0);
  p.regionid = readJsonValue("regionid", json, 0);
  p.condition = readJsonValue("condition", json, 0);
  std::string reward;
  // Comes after the id is read, so that the log line for a dropped row can name it.
  if (!readRowTexts("StarRewardPrototype", p.id, json, {{"reward", &reward}})) return std::nullopt;
  for (const std::string& entry : split(reward, "|")) {
    std::vector<std::string> numbers = split(entry, ",");
    // An entry without its second number gives no reward.
    if (numbers.size() < 2) continue;
    // "5,2|7|9,1,4" gives (5,2) and (9,1): the lone 7 is skipped and the third number ignored. A
    // part without leading digits counts as 0.
    p.rewards.emplace_back(decimalValue(numbers[0]), decimalValue(numbers[1]));
  }
  return p;
}

StarRewardPrototype* StarRewardPrototype::findStarReward(int region, int condition) {
  return firstMatching(
      [&](const StarRewardPrototype& row) { return row.regionid == region && row.condition == condition; });
}

StarRewardPrototype* StarRewardPrototype::findSingleStarReward(int region) {
  return firstMatching([&](const StarRewardPrototype& row) { return row.regionid == region; });
}
