/*
 * Sells energy and pkPoint for gems through one shared routine, with a Refill record naming the
 * keys that differ. The VIP table sets how many buys are allowed, and the zone's r_worldpar chart
 * sets the amount and the price. Both refusals come before the first change, so a refused call
 * leaves the role as it was.
 */
#include "devserver/src/rules/RefillRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/TableRows.h"

namespace devserver::rules {

namespace {

constexpr int kNoGems = 3;
constexpr int kNoBuysLeft = 26;

// One kind of refill: the role key it fills, its daily counter, the VIP row's allowance, the zone's figures and the
// quest it counts for.
struct Refill {
  const char* value;
  const char* counter;
  const char* allowance;
  const char* regen;
  const char* price;
  const char* quest;
};

constexpr Refill kEnergy{"energy",         "energyIncCount", "energybuying",
                         "buyenergyregen", "buyenergyprice", QuestProgress::kEnergyRefill};
constexpr Refill kPkPoint{"pkPoint",         "pkPointIncCount", "pkpointbuying",
                          "buypkpointregen", "buypkpointprice", QuestProgress::kPkPointRefill};

// Reads one figure of the zone's chart; an unknown zone, a chart that is absent or not an object,
// and a missing key each give 0.
int worldPar(World& world, int zone, const char* key) {
  const Zone* z = world.findZone(zone);
  if (!z) return 0;
  auto chart = z->charts.find("r_worldpar");
  if (chart == z->charts.end() || !chart->second.rows.isObject()) return 0;
  return TableRows::intOf(chart->second.rows, key, 0);
}

ServletReply refill(ServletCall& call, const Refill& kind) {
  Delta& delta = call.delta();
  PlayerState& player = delta.state();
  World& world = call.world();
  const Json::Value* vip =
      TableRows::find(world.table("viprole.json"), static_cast<int>(player.roleInt("vipLevel")), "viplevel");
  // A VIP level without a row allows 0 buys, which refuses even a counter of 0.
  int allowance = vip ? TableRows::intOf(*vip, kind.allowance, 0) : 0;
  // With an allowance of 3, a counter of 2 still passes and becomes 3, and the next call is
  // refused.
  if (player.roleInt(kind.counter) >= allowance) return ServletReply::error(kNoBuysLeft, "今日购买次数已用完");
  int price = worldPar(world, call.zone(), kind.price);
  if (player.roleInt("coin") < price) return ServletReply::error(kNoGems, "宝石不足");
  delta.addRole(kind.value, worldPar(world, call.zone(), kind.regen));
  delta.addRole(kind.counter, 1);
  delta.addRole("coin", -price);
  // Raised only after the gems are taken, so refused buys don't advance the quest.
  QuestProgress::raise(world, player, kind.quest);
  return ServletReply::ok();
}

}  // namespace

ServletReply RefillRules::refillEnergy(ServletCall& call) { return refill(call, kEnergy); }

ServletReply RefillRules::refillPkPoint(ServletCall& call) { return refill(call, kPkPoint); }

}  // namespace devserver::rules
