/*
 * Pays out a region's star chests one per accepted claim. A claim reads the mark from the region's
 * own "pve" record, picks the next chest above it, and compares that chest's condition with a star
 * sum taken from the "pve" records of the region's maps. Region marks and map stars therefore
 * share one keyed group and one field name, "starPoint". Every refusal comes before the first
 * reward or record is written.
 */
#include "devserver/src/rules/StarRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"

#include <sstream>
#include <string>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kTooFewStars = 9;
constexpr int kCampaignType = 1;

int starsOf(const PlayerState& state, int id) {
  auto pve = state.keyed.find("pve");
  if (pve == state.keyed.end()) return 0;
  auto it = pve->second.find(id);
  return it == pve->second.end() ? 0 : TableRows::intOf(it->second, "starPoint", 0);
}

// The "reward" text "id,count|id,count" as item grants; malformed entries give nothing.
void grantReward(Rewards& rewards, const std::string& text) {
  std::stringstream entries(text);
  std::string entry;
  while (std::getline(entries, entry, '|')) {
    int id = 0, num = 0;
    char comma = 0;
    std::istringstream in(entry);
    // An entry without the comma or with a missing number is skipped and the rest still count:
    // "101,2|x|102,1" grants two of 101 and one of 102.
    if (in >> id >> comma >> num && comma == ',') rewards.item(id, num);
  }
}

}  // namespace

int StarRules::regionStars(World& world, const PlayerState& state, int region) {
  int stars = 0;
  const Json::Value& maps = world.table("pve.json");
  for (const auto& key : maps.getMemberNames()) {
    const Json::Value& row = maps[key];
    if (!row.isObject() || TableRows::intOf(row, "type", 0) != kCampaignType ||
        TableRows::intOf(row, "regionID", 0) != region)
      continue;
    stars += starsOf(state, TableRows::intOf(row, "iD", 0));
  }
  return stars;
}

ServletReply StarRules::claim(ServletCall& call) {
  const Json::Value& region = call.data()["regionId"];
  if (!region.isInt() || region.asInt() <= 0) return ServletReply::error(kBadRequest, "no region");
  World& world = call.world();
  Delta& delta = call.delta();
  const int id = region.asInt();
  const int mark = starsOf(delta.state(), id);
  const Json::Value* next = nullptr;
  bool known = false;
  // The first row above the mark wins, so the table has to list a region's conditions in rising
  // order: with 10, 20, 30 and a mark of 10, the chest for 20 is next.
  for (const Json::Value& row : world.table("starreward.json")) {
    if (!row.isObject() || TableRows::intOf(row, "regionid", 0) != id) continue;
    known = true;
    if (TableRows::intOf(row, "condition", 0) > mark) {
      next = &row;
      break;
    }
  }
  // A region the table has no chest for is not a region of the game.
  if (!known) return ServletReply::error(kBadRequest, "no such region");
  if (!next) return ServletReply::error(kTooFewStars, "宝箱已全部领取");
  const int condition = TableRows::intOf(*next, "condition", 0);
  if (regionStars(world, delta.state(), id) < condition) return ServletReply::error(kTooFewStars, "星星不足");
  Rewards rewards(world, delta);
  grantReward(rewards, TableRows::textOf(*next, "reward"));
  auto& pve = delta.state().keyed["pve"];
  auto kept = pve.find(id);
  // Starting from a copy of the stored record keeps its other fields, and the raised mark stops
  // the same chest from being claimed twice.
  Json::Value record = kept == pve.end() ? Json::Value(Json::objectValue) : kept->second;
  record["pveId"] = id;
  record["starPoint"] = condition;
  delta.upsert("pve", record);
  QuestProgress::raise(world, delta.state(), QuestProgress::kStarChest);
  Json::Value members(Json::objectValue);
  members["drop"] = rewards.drop();
  return ServletReply::ok(members);
}

}  // namespace devserver::rules
