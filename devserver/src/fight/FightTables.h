#pragma once

#include <json/value.h>

#include <vector>

namespace devserver {
class World;
}

namespace devserver::fight {

// The packaged tables a battle script is built from and checked against; a missing table is null.
struct FightTables {
  Json::Value card, skin, npc, fate, buff, dialog, formation, pveall, skill;

  static FightTables fromWorld(const World& world);

  // Rows of a table that is an array or an object of rows, by "iD"; null when absent.
  static const Json::Value* row(const Json::Value& table, int id);
  // The formation row of a campaign point (pveall -> formation); 0 when there is none.
  int formationOf(int mapId, int point) const;
  // Every formation row id, in file order.
  std::vector<int> formationIds() const;
  // Every row id of a table, in file order.
  static std::vector<int> ids(const Json::Value& table);
};

}  // namespace devserver::fight
