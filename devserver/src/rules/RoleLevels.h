#pragma once

#include "devserver/Delta.h"
#include "devserver/World.h"

#include <json/value.h>

namespace devserver::rules {

// The role's level by the role experience table (role_exp.json): "exp" is the experience gathered within the
// level and "maxExp" the row's "exp", what the level needs to rise.
class RoleLevels {
 public:
  // Raises the level while the gathered experience reaches what the level needs and the table has the next
  // level; each rise carries the rest over and takes the new row's "exp" as "maxExp" and its "control". At the
  // table's last level the experience is kept as it is.
  static void settle(const Json::Value& table, Delta& delta);
  static void settle(World& world, Delta& delta) { settle(world.table("role_exp.json"), delta); }
};

}  // namespace devserver::rules
