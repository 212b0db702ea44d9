/*
 * Fills a set of JSON tables from the world and answers id lookups by scanning their rows in
 * order. Rows without an integer "iD" are passed over, and a table that is neither array nor
 * object counts as empty. A row pointer leads into the table it was found in, so it must not
 * outlive that table or a change to it.
 */
#include "devserver/src/fight/FightTables.h"

#include "devserver/World.h"

#include <string>

namespace devserver::fight {

namespace {

bool hasId(const Json::Value& row, int id) { return row.isObject() && row["iD"].isInt() && row["iD"].asInt() == id; }

}  // namespace

FightTables FightTables::fromWorld(const World& world) {
  FightTables t;
  t.card = world.table("card.json");
  t.skin = world.table("skin.json");
  t.npc = world.table("npc.json");
  t.fate = world.table("fate.json");
  t.buff = world.table("buff.json");
  t.dialog = world.table("dialog.json");
  t.formation = world.table("formation.json");
  t.pveall = world.table("pveall.json");
  t.skill = world.table("skill.json");
  return t;
}

const Json::Value* FightTables::row(const Json::Value& table, int id) {
  if (!table.isArray() && !table.isObject()) return nullptr;
  // The first row with the id wins if it occurs twice.
  for (const auto& r : table) {
    if (hasId(r, id)) return &r;
  }
  return nullptr;
}

// Both keys are text: map 3, point 5 reads pveall["3"]["5"]. Each level is checked to be an object
// before it is indexed by name.
int FightTables::formationOf(int mapId, int point) const {
  if (!pveall.isObject()) return 0;
  const Json::Value& map = pveall[std::to_string(mapId)];
  if (!map.isObject()) return 0;
  const Json::Value& entry = map[std::to_string(point)];
  return entry.isObject() && entry["formation"].isInt() ? entry["formation"].asInt() : 0;
}

std::vector<int> FightTables::formationIds() const { return ids(formation); }

std::vector<int> FightTables::ids(const Json::Value& table) {
  std::vector<int> out;
  if (!table.isArray() && !table.isObject()) return out;
  for (const auto& r : table) {
    if (r.isObject() && r["iD"].isInt()) out.push_back(r["iD"].asInt());
  }
  return out;
}

}  // namespace devserver::fight
