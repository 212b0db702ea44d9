/*
 * Reads world-boss stages from JSON and looks one up by team and index. The integers are read
 * through a key table, the boss ids in a loop and the texts as a group, where one missing text
 * drops the whole row.
 */
#include "data/BossWarPrototype.h"

#include <stdexcept>

#include <json/value.h>

#include "data/DBTableBase.h"
#include "data/ReadJsonValue.h"

namespace {

const IntKey<BossWarPrototype> kKeys[] = {
    {"iD", &BossWarPrototype::id},
    {"team", &BossWarPrototype::team},
    {"index", &BossWarPrototype::index},
    {"preIndex", &BossWarPrototype::preIndex},
    {"starttime", &BossWarPrototype::starttime},
    {"closetime", &BossWarPrototype::closetime},
};

}  // namespace

std::optional<BossWarPrototype> BossWarPrototype::createByJson(const Json::Value& json) {
  if (!isRowObject("BossWarPrototype", json)) return std::nullopt;
  BossWarPrototype p;
  readIntKeys(p, json, kKeys);
  // All three slots are filled even when a key is missing, so bossIds[i] belongs to "bossid"
  // followed by i + 1.
  for (const char* key : {"bossid1", "bossid2", "bossid3"}) p.bossIds.push_back(readJsonValue(key, json, 0));
  if (!readRowTexts("BossWarPrototype", p.id, json,
                    {{"dungeonname", &p.dungeonname},
                     {"dungeondescription", &p.dungeondescription},
                     {"dungeonRes", &p.dungeonRes},
                     {"dungeonIcon", &p.dungeonIcon},
                     {"battlescene", &p.battlescene}})) {
    return std::nullopt;
  }
  return p;
}

BossWarPrototype BossWarPrototype::find(int team, int index) {
  // A linear search, as the table is keyed by id and not by team and index.
  for (const auto& [id, row] : DBTableBase<BossWarPrototype, int>::getDBTableInstance()) {
    if (row.team == team && row.index == index) return row;
  }
  throw std::logic_error("cannot find BossWarPrototype");
}
