#pragma once

#include "devserver/World.h"

#include <json/value.h>

namespace devserver::rules {

// The charts a zone serves (its "r_*" tables), read by the rules that follow them.
class ZoneCharts {
 public:
  // The chart's rows; the null value for an unknown zone or chart.
  static const Json::Value& chart(World& world, int zone, const char* name);
  // An integer of the zone's "r_worldpar"; 0 when missing.
  static int worldParInt(World& world, int zone, const char* key);
};

}  // namespace devserver::rules
