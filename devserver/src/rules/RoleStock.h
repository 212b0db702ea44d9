#pragma once

#include "devserver/Delta.h"
#include "devserver/ServletCall.h"

#include <json/value.h>

namespace devserver::rules {

// What the hero and item servlets share: the zone's world parameters and the role's item stacks.
class RoleStock {
 public:
  // A world parameter of the caller's zone as an integer; 0 when absent or not a number.
  static int worldParInt(ServletCall& call, const char* key);
  // The same as a real number ("cardUpgradeArg" may have decimals).
  static double worldParNumber(ServletCall& call, const char* key);
  // The stack of an item prototype with at least one unit; null when the role has none.
  static const Json::Value* stack(PlayerState& state, int itemId);
  // Takes `n` units off a stack (removed when none are left).
  static void take(Delta& delta, const Json::Value& stack, int n);
};

}  // namespace devserver::rules
