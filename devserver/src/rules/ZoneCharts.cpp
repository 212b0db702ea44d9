/*
 * Looks up a zone's chart and hands back a reference to its rows or to jsoncpp's shared null
 * value, so callers test the type before reading, as worldParInt does.
 */
#include "devserver/src/rules/ZoneCharts.h"

#include "devserver/src/rules/TableRows.h"

namespace devserver::rules {

const Json::Value& ZoneCharts::chart(World& world, int zone, const char* name) {
  Zone* z = world.findZone(zone);
  if (!z) return Json::Value::nullSingleton();
  auto it = z->charts.find(name);
  return it == z->charts.end() ? Json::Value::nullSingleton() : it->second.rows;
}

int ZoneCharts::worldParInt(World& world, int zone, const char* key) {
  const Json::Value& par = chart(world, zone, "r_worldpar");
  return par.isObject() ? TableRows::intOf(par, key, 0) : 0;
}

}  // namespace devserver::rules
