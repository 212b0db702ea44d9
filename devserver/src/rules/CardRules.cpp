/*
 * Checks a hero's level-up or advance request against the role's cards and the world's tables,
 * then writes the outcome through the call's Delta. Both servlets place every refusal before their
 * first write, so a refused request changes no card, item or gold. After the checks each one edits
 * a copy of the hero, upserts it, eats the cards used up, takes the gold and reports to
 * QuestProgress. The arithmetic for experience, levels, cost and stats sits in separate functions
 * that touch no role state.
 */
#include "devserver/src/rules/CardRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/RoleStock.h"
#include "devserver/src/rules/TableRows.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNoGold = 2;
constexpr int kNotOwned = 4;
constexpr int kLocked = 6;
constexpr int kLinedUp = 16;
constexpr int kHighestAdvanceRarity = 3;
// Sets both the size of an advance request (the target plus two slots) and how many "materials"
// entries of the evolution row are read.
constexpr int kEvoMaterials = 2;
constexpr int kMainSites = 6;
// Indexed by rarity - 1, so the order matters and the length must match the range in validRarity.
// The names are parts of table columns and world parameter keys.
constexpr const char* kColours[] = {"green", "blue", "purple", "golden", "special"};

struct LevelStat {
  const char* stat;
  const char* base;
  const char* perLevel;
};
// The stats stored as whole numbers. "as" is missing here because applyStats keeps its fraction.
const LevelStat kLevelStats[] = {
    {"hp", "ba_HP", "lv_HP"}, {"ad", "ba_AD", "lv_AD"}, {"ar", "ba_AR", "lv_AR"},
    {"mr", "ba_MR", "lv_MR"}, {"ms", "ba_MS", "lv_MS"},
};

bool isHero(int id) { return id >= 500000 && id < 600000; }
bool isSoul(int id) { return id >= 600001 && id <= 600009; }
// The range includes the souls, so code that treats them differently must also ask isSoul.
bool isNpcCard(int id) { return id >= 600000 && id < 700000; }

int intOf(const Json::Value& v, const char* key) { return TableRows::intOf(v, key, 0); }

double numberOf(const Json::Value& v, const char* key) { return v[key].isNumeric() ? v[key].asDouble() : 0.0; }

bool validRarity(int rarity) { return rarity >= 1 && rarity <= 5; }

// A column of the experience table for a rarity at a level; nothing without the row or the column.
std::optional<int> expColumn(const Json::Value& table, const char* suffix, int rarity, int level) {
  // Must come before kColours is indexed, since rarity is read from card data.
  if (!validRarity(rarity)) return std::nullopt;
  const Json::Value* row = TableRows::find(table, level);
  // Rarity 2 with the suffix "offerEXP" reads the column "blueofferEXP".
  std::string column = std::string(kColours[rarity - 1]) + suffix;
  if (!row || !(*row)[column].isInt()) return std::nullopt;
  return (*row)[column].asInt();
}

int offer(const Json::Value& table, int rarity, int level) {
  return expColumn(table, "offerEXP", rarity, level).value_or(0);
}

// The -1 for a missing need is what ends the loop in grow, which goes on only while the need is
// positive.
int need(const Json::Value& table, int rarity, int level) {
  return expColumn(table, "EXP", rarity, level).value_or(-1);
}

// Rarity 3 reads "maxpurplecardlv". An unknown rarity gives 0, which makes upgrade refuse the hero
// as already at its cap.
int maxLevel(ServletCall& call, int rarity) {
  if (!validRarity(rarity)) return 0;
  std::string key = std::string("max") + kColours[rarity - 1] + "cardlv";
  return RoleStock::worldParInt(call, key.c_str());
}

// Points at the stored card itself, or is null when the role has no such card. Callers copy the
// card before editing it, so that changes go through the Delta.
Json::Value* cardOf(PlayerState& state, std::int64_t uid) {
  auto& cards = state.keyed["card"];
  auto it = cards.find(uid);
  return it == cards.end() ? nullptr : &it->second;
}

// A hero that is eaten leaves its equipment unworn.
void eat(Delta& delta, std::int64_t uid) {
  // The worn pieces are copied first, so the walk over the equipment is finished before the Delta
  // changes any of it.
  std::vector<Json::Value> worn;
  for (const auto& [id, piece] : delta.state().keyed["equip"]) {
    if (piece["cardId"].isInt64() && piece["cardId"].asInt64() == uid) worn.push_back(piece);
  }
  for (auto& piece : worn) {
    piece["cardId"] = 0;
    piece["equipPos"] = 0;
    delta.upsert("equip", piece);
  }
  delta.remove("card", uid);
}

int npcLevelOf(ServletCall& call, const PlayerState& state) {
  const Json::Value* row = TableRows::find(call.world().table("role_exp.json"), int(state.roleInt("level")));
  return row ? intOf(*row, "npclv") : -1;
}

}  // namespace

int CardRules::foodExp(const Json::Value& expTable, const Json::Value& food, int npcLevel, int cardLvPar) {
  const int id = intOf(food, "cardId");
  const int rarity = intOf(food, "rarity");
  const int level = intOf(food, "level");
  // Tested before the role's level is looked at, so an NPC card other than a soul gives its own
  // level's offer even when npcLevel is -1.
  if (isNpcCard(id) && !isSoul(id)) return offer(expTable, rarity, level);
  if (npcLevel < 0) return 0;
  if (isSoul(id)) return offer(expTable, rarity, npcLevel);
  // A hero gives the offer at npcLevel plus a share of level × (offer at level 1 + offer at its
  // level). With level 10, offers of 20 and 50, cardLvPar 50 and 100 at npcLevel, that is 100 +
  // 700 × 0.5 = 450. The fraction is cut off.
  const int product = level * (offer(expTable, rarity, 1) + offer(expTable, rarity, level));
  const float gained = static_cast<float>(offer(expTable, rarity, npcLevel)) +
                       static_cast<float>(product) * (static_cast<float>(cardLvPar) / 100.0f);
  return static_cast<int>(gained);
}

CardRules::Growth CardRules::grow(const Json::Value& expTable, int rarity, int level, int exp, int added,
                                  int maxLevel) {
  long long total = static_cast<long long>(exp) + added;
  int needed = need(expTable, rarity, level);
  // From level 5 with 30 experience and 200 added, needs of 100 and 120 leave 130 at level 6, then
  // 10 at level 7. At maxLevel the loop stops and the surplus stays in exp.
  while (total >= needed && needed > 0 && level < maxLevel) {
    total -= needed;
    ++level;
    needed = need(expTable, rarity, level);
  }
  return Growth{level, static_cast<int>(total)};
}

int CardRules::upgradeCost(int added, double arg) {
  if (added <= 0) return 0;
  // 1250 experience with arg 50 gives 62.5, so 63 gold.
  const float raw = std::ceil(static_cast<float>(added) * static_cast<float>(arg) / 1000.0f);
  const int cost = static_cast<int>(raw);
  return cost < 1 ? 1 : cost;
}

void CardRules::applyStats(const Json::Value& row, int level, Json::Value& card) {
  // Level 1 and anything below it get the plain base stats. With base 100 and 12.5 per level,
  // level 4 gives 137.5, rounded to 138.
  const int above = level > 1 ? level - 1 : 0;
  for (const LevelStat& s : kLevelStats)
    card[s.stat] = static_cast<int>(std::lround(numberOf(row, s.base) + numberOf(row, s.perLevel) * above));
  card["as"] = numberOf(row, "ba_AS") + numberOf(row, "lv_AS") * above;
}

ServletReply CardRules::upgrade(ServletCall& call) {
  const Json::Value& cards = call.data()["upgradeCards"];
  const Json::Value& nums = call.data()["nums"];
  if (!cards.isArray() || !nums.isArray() || cards.size() != nums.size() || cards.size() < 2)
    return ServletReply::error(kBadRequest, "upgradeCards and nums needed");
  Delta& delta = call.delta();
  PlayerState& state = delta.state();
  // The first entry is the hero to raise; the foods start at index 1, and nums[0] is not read.
  auto target = TableRows::idOf(cards[0]);
  Json::Value* stored = target ? cardOf(state, *target) : nullptr;
  if (!stored || !isHero(intOf(*stored, "cardId"))) return ServletReply::error(kNotOwned, "no such hero");
  const int rarity = intOf(*stored, "rarity");
  const int cap = maxLevel(call, rarity);
  if (intOf(*stored, "level") >= cap) return ServletReply::error(kLocked, "the hero is at its level cap");

  const Json::Value& expTable = call.world().table("card_exp.json");
  const int npcLevel = npcLevelOf(call, state);
  const int cardLvPar = RoleStock::worldParInt(call, "cardlvpar");
  std::map<std::int64_t, int> foods;
  int units = 0;
  long long added = 0;
  for (Json::ArrayIndex i = 1; i < cards.size(); ++i) {
    auto uid = TableRows::idOf(cards[i]);
    if (!uid || !nums[i].isInt() || nums[i].asInt() < 1) return ServletReply::error(kBadRequest, "bad food");
    if (*uid == *target) return ServletReply::error(kBadRequest, "the target cannot be its own food");
    const Json::Value* food = cardOf(state, *uid);
    if (!food) return ServletReply::error(kNotOwned, "a food is not owned");
    const int site = intOf(*food, "fightPos");
    // Only heroes on sites 1 to 6 are refused; an NPC card is not held back by its "fightPos".
    if (isHero(intOf(*food, "cardId")) && site >= 1 && site <= kMainSites)
      return ServletReply::error(kLinedUp, "阵容中的英雄不能作为升级材料");
    const int n = nums[i].asInt();
    // An NPC card is a stack of "num" units, while a hero counts as one.
    const int owned = isNpcCard(intOf(*food, "cardId")) ? intOf(*food, "num") : 1;
    // The emplace fails when a uid is listed twice, so the owned count cannot be passed by
    // splitting a food over two entries.
    if (!foods.emplace(*uid, n).second || n > owned) return ServletReply::error(kNotOwned, "a food is not owned");
    units += n;
    if (units > kMostFoodUnits) return ServletReply::error(kBadRequest, "more than 12 foods");
    added += static_cast<long long>(foodExp(expTable, *food, npcLevel, cardLvPar)) * n;
  }
  // The sum is kept in 64 bits and limited to 0 to 2^30 so that it fits the int taken by grow and
  // upgradeCost.
  const int gained = static_cast<int>(std::max(0LL, std::min(added, 1LL << 30)));
  // The cost covers all the experience fed, including what is left over at the level cap.
  const int cost = upgradeCost(gained, RoleStock::worldParNumber(call, "cardUpgradeArg"));
  if (state.roleInt("gold") < cost) return ServletReply::error(kNoGold, "not enough gold");

  Json::Value hero = *stored;
  Growth after = grow(expTable, rarity, intOf(hero, "level"), intOf(hero, "exp"), gained, cap);
  if (after.level != intOf(hero, "level")) {
    const Json::Value* row = TableRows::find(call.world().table("card.json"), intOf(hero, "cardId"));
    if (row) applyStats(*row, after.level, hero);
  }
  hero["level"] = after.level;
  hero["exp"] = after.exp;
  hero["totalExp"] = intOf(hero, "totalExp") + gained;
  delta.upsert("card", hero);
  for (const auto& [uid, n] : foods) {
    // The card is there because the first loop checked it and each uid occurs once in foods.
    Json::Value food = *cardOf(state, uid);
    const int left = intOf(food, "num") - n;
    // A stack of 5 with 3 eaten stays with 2. A used-up stack and any hero are removed instead.
    if (isNpcCard(intOf(food, "cardId")) && left > 0) {
      food["num"] = left;
      delta.upsert("card", food);
    } else {
      eat(delta, uid);
    }
  }
  delta.addRole("gold", -cost);
  QuestProgress::raise(call.world(), delta.state(), QuestProgress::kHeroLevelUp);
  return ServletReply::ok();
}

ServletReply CardRules::advance(ServletCall& call) {
  const Json::Value& cards = call.data()["cards"];
  const Json::Value& item = call.data()["item"];
  if (!cards.isArray() || cards.size() != 1 + kEvoMaterials || !item.isInt())
    return ServletReply::error(kBadRequest, "cards and item needed");
  Delta& delta = call.delta();
  PlayerState& state = delta.state();
  World& world = call.world();
  auto target = TableRows::idOf(cards[0]);
  Json::Value* stored = target ? cardOf(state, *target) : nullptr;
  if (!stored || !isHero(intOf(*stored, "cardId"))) return ServletReply::error(kNotOwned, "no such hero");
  const int rarity = intOf(*stored, "rarity");
  // The evolution row is looked up by its "cardId" column, and its "evoTarget" names the card row
  // of the advanced form.
  const Json::Value* evo = TableRows::find(world.table("card_evo.json"), intOf(*stored, "cardId"), "cardId");
  if (rarity > kHighestAdvanceRarity || !evo || intOf(*stored, "level") < intOf(*evo, "mincardlv"))
    return ServletReply::error(kLocked, "the hero cannot advance");
  const Json::Value* next = TableRows::find(world.table("card.json"), intOf(*evo, "evoTarget"));
  if (!next) return ServletReply::error(kBadRequest, "the advanced hero has no row");

  int crystals = 0;
  std::set<std::int64_t> materials;
  for (Json::ArrayIndex i = 1; i < cards.size(); ++i) {
    auto uid = TableRows::idOf(cards[i]);
    if (!uid) return ServletReply::error(kBadRequest, "bad material");
    // A slot sent as 0 is paid with crystals and needs no card.
    if (*uid == 0) {
      ++crystals;
      continue;
    }
    const Json::Value* material = cardOf(state, *uid);
    // The insert comes last in the condition, so it also refuses the same card sent in both slots.
    if (*uid == *target || !material || !materials.insert(*uid).second)
      return ServletReply::error(kNotOwned, "a material is not owned");
    // Drops the last two digits: card 500123 has type 5001, which is compared with the "id" of a
    // wanted material.
    const int type = intOf(*material, "cardId") / 100;
    bool accepted = false;
    const Json::Value& wanted = (*evo)["materials"];
    for (Json::ArrayIndex m = 0; wanted.isArray() && m < wanted.size() && m < kEvoMaterials; ++m) {
      accepted = accepted || (intOf(wanted[m], "id") == type && intOf(*material, "level") >= intOf(wanted[m], "level"));
    }
    if (!accepted) return ServletReply::error(kBadRequest, "the hero is not a material of this advance");
  }
  // "item" must be 1 exactly when at least one slot is 0.
  if ((crystals > 0) != (item.asInt() == 1)) return ServletReply::error(kBadRequest, "item and crystal slots differ");
  // The price per slot depends on the target's rarity before the advance: two slots at rarity 3
  // with "universalnum3" at 10 cost 20.
  const int crystalCost = crystals * RoleStock::worldParInt(call, ("universalnum" + std::to_string(rarity)).c_str());
  const Json::Value* crystalStack = RoleStock::stack(state, RoleStock::worldParInt(call, "universalid"));
  if (crystals > 0 && (!crystalStack || intOf(*crystalStack, "itemNum") < crystalCost))
    return ServletReply::error(kNotOwned, "not enough crystals");
  const int cost = intOf(*evo, "evoCoinCost");
  if (state.roleInt("gold") < cost) return ServletReply::error(kNoGold, "not enough gold");

  Json::Value hero = *stored;
  hero["cardId"] = intOf(*next, "iD");
  hero["rarity"] = intOf(*next, "rarity");
  // The level is kept, so the stats are worked out again from the new card row at that same level.
  applyStats(*next, intOf(hero, "level"), hero);
  delta.upsert("card", hero);
  for (std::int64_t uid : materials) eat(delta, uid);
  // crystalStack may be null when no slot is 0; the crystals test guards the dereference.
  if (crystals > 0 && crystalCost > 0) RoleStock::take(delta, *crystalStack, crystalCost);
  delta.addRole("gold", -cost);
  QuestProgress::raise(call.world(), delta.state(), QuestProgress::kHeroAdvance);
  return ServletReply::ok();
}

}  // namespace devserver::rules
