/*
 * Turns the JSON start conditions of a tutorial into one callable test. makeAll looks each member
 * name up in a table of makers; a maker checks the type of its argument once and returns a closure
 * holding the parsed value. The closures read the game state when they are called, not when they
 * are built, so a predicate can be kept and asked again as the player moves on. The "and" kind
 * leads back into makeAll, which lets conditions nest.
 */
#include "runtime/TutorialConditions.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "data/User.h"
#include "engine/base/Log.h"
#include "runtime/GameManager.h"
#include "runtime/TutorialConfig.h"

namespace tutorial_conditions {
namespace {

using Maker = Predicate (*)(const Json::Value& argument);

Predicate never() {
  return [](const std::string&) { return false; };
}

// A whole decimal number and nothing else.
bool parseInt(const std::string& text, int& out) {
  // from_chars stops at the first character that is no digit, so ptr is compared with end: "12a"
  // is refused. A leading space or plus sign fails as well, a minus sign is accepted, and a number
  // too large for int sets ec.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

Predicate ui(const Json::Value& argument) {
  if (!argument.isString()) return never();
  return [name = argument.asString()](const std::string& trigger) { return trigger == name; };
}

Predicate currentMap(const Json::Value& argument) {
  if (!argument.isInt()) return never();
  return [map = argument.asInt()](const std::string&) {
    return GameManager::sharedGameManager()->getCurrentMapId() == map;
  };
}

Predicate mapPassed(const Json::Value& argument) {
  if (!argument.isInt()) return never();
  return [map = argument.asInt()](const std::string&) { return User::Self()->hasPassedMap(map); };
}

Predicate tutorialDone(const Json::Value& argument) {
  if (!argument.isString()) return never();
  return [name = argument.asString()](const std::string&) {
    return TutorialConfig::sharedTutorialConfig()->hasDoneTutorial(name);
  };
}

Predicate position(const Json::Value& argument) {
  if (!argument.isString()) return never();
  const std::string text = argument.asString();
  std::size_t colon = text.find(':');
  int map = 0;
  int order = 0;
  // The split is at the first colon: "3:12" gives map 3 and order 12, while "3:1:2" leaves "1:2"
  // as the order, which is not a whole number.
  if (colon == std::string::npos || !parseInt(text.substr(0, colon), map) || !parseInt(text.substr(colon + 1), order))
    return never();
  return [map, order](const std::string&) {
    const User* self = User::Self();
    return self->mapId == map && self->orderId == order;
  };
}

Predicate conjunction(const Json::Value& argument) {
  // Null has to be turned away here, because makeAll would read it as no conditions and hold for
  // every trigger.
  if (!argument.isObject()) return never();
  return makeAll(argument);
}

const std::map<std::string, Maker>& makers() {
  static const std::map<std::string, Maker> table = {
      {"ui", &ui},
      {"current-map", &currentMap},
      {"map-passed", &mapPassed},
      {"tutorial-done", &tutorialDone},
      {"position", &position},
      {"and", &conjunction},
  };
  return table;
}

}  // namespace

Predicate makeAll(const Json::Value& conditions) {
  if (conditions.isNull()) return [](const std::string&) { return true; };
  if (!conditions.isObject()) {
    engine::Log::write(engine::LogLevel::Warn, "game", "tutorial conditions are not an object; never met");
    return never();
  }
  std::vector<std::string> kinds = conditions.getMemberNames();
  std::sort(kinds.begin(), kinds.end());
  std::vector<Predicate> parts;
  for (const std::string& kind : kinds) {
    auto it = makers().find(kind);
    // An unknown kind becomes a part that fails instead of being skipped, so a misspelt condition
    // keeps the tutorial from starting.
    parts.push_back(it == makers().end() ? never() : it->second(conditions[kind]));
  }
  // all_of is true for an empty range, so an empty object holds for every trigger, as null does.
  return [parts = std::move(parts)](const std::string& trigger) {
    return std::all_of(parts.begin(), parts.end(), [&](const Predicate& p) { return p(trigger); });
  };
}

}  // namespace tutorial_conditions
