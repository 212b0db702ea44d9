/*
 * Reads a zone's world parameters and looks up or shrinks a role's item stacks; both number
 * readers go through one lookup that yields a null value when the zone or chart is missing, so
 * they end at zero.
 */
#include "devserver/src/rules/RoleStock.h"

#include "devserver/World.h"
#include "devserver/src/rules/TableRows.h"

namespace devserver::rules {

namespace {

const Json::Value& parameter(ServletCall& call, const char* key) {
  Zone* zone = call.world().findZone(call.zone());
  if (!zone) return Json::Value::nullSingleton();
  auto chart = zone->charts.find("r_worldpar");
  // Indexing by name needs a JSON object, so rows of another shape are treated like a missing
  // chart.
  if (chart == zone->charts.end() || !chart->second.rows.isObject()) return Json::Value::nullSingleton();
  return chart->second.rows[key];
}

}  // namespace

int RoleStock::worldParInt(ServletCall& call, const char* key) {
  const Json::Value& v = parameter(call, key);
  // A value with a fraction, such as 2.5, is not an int and gives 0 here; worldParNumber returns
  // it whole.
  return v.isInt() ? v.asInt() : 0;
}

double RoleStock::worldParNumber(ServletCall& call, const char* key) {
  const Json::Value& v = parameter(call, key);
  return v.isNumeric() ? v.asDouble() : 0.0;
}

// The pointer refers to the entry held in the state, not to a copy, so it must not be used after
// that entry is removed.
const Json::Value* RoleStock::stack(PlayerState& state, int itemId) {
  for (const auto& [id, element] : state.keyed["item"]) {
    if (TableRows::intOf(element, "itemId", 0) == itemId && TableRows::intOf(element, "itemNum", 0) > 0)
      return &element;
  }
  return nullptr;
}

void RoleStock::take(Delta& delta, const Json::Value& stack, int n) {
  // Taking 2 from a stack of 5 writes back 3; taking all 5 leaves 0 and removes the entry by its
  // id.
  Json::Value left = stack;
  int count = TableRows::intOf(left, "itemNum", 0) - n;
  if (count > 0) {
    left["itemNum"] = count;
    delta.upsert("item", left);
  } else {
    delta.remove("item", left["id"].asInt64());
  }
}

}  // namespace devserver::rules
