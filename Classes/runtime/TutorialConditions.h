#pragma once

#include <json/value.h>

#include <functional>
#include <string>

// The start conditions of a tutorial, as "TutorialConfig.json" writes them: an object whose members must all
// hold for the raised trigger. Kinds: "ui" (the trigger's name), "current-map", "map-passed",
// "tutorial-done", "position" ("mapId:orderId" of the role) and "and" (a nested object); any other kind, and
// a kind whose argument has the wrong type, never holds.
namespace tutorial_conditions {

using Predicate = std::function<bool(const std::string& trigger)>;

// Members are tried in ascending name order and the first that fails ends the test. A null value (no
// conditions) holds for every trigger; any other non-object never holds.
Predicate makeAll(const Json::Value& conditions);

}  // namespace tutorial_conditions
