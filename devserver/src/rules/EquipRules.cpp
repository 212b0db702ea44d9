/*
 * Each servlet here first checks the request, the ownership and the costs against the role's state
 * and the tables, and returns an error before anything is changed. It then works on a copy of the
 * piece and hands that to the call's Delta, together with the gold. Who wears a piece is stored on
 * the piece itself: "cardId" is the wearer's uid and "equipPos" the position, both 0 when unworn.
 * Improving, selling and combining also raise quest progress as their last act, while moving and
 * swapping do not.
 */
#include "devserver/src/rules/EquipRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/TableRows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver::rules {

namespace {

// The codes a refused request is answered with. kLocked covers both a rarity without cost columns
// and a piece already at its cap.
constexpr int kBadRequest = 1;
constexpr int kNoGold = 2;
constexpr int kNotOwned = 4;
constexpr int kLocked = 6;
// The body type that asks improve for up to kMaxContinuousLevels levels at once; other types raise
// one.
constexpr int kContinuous = 2;
constexpr int kHighestPos = 6;
constexpr int kHighestRarity = 4;
// Both column lists are indexed by rarity - 1, so rarity 3 reads "purpleNeed" and "purpletotal".
// They must keep this order and have kHighestRarity entries.
constexpr const char* kNeedColumns[] = {"greenNeed", "blueNeed", "purpleNeed", "goldenNeed"};
constexpr const char* kTotalColumns[] = {"greentotal", "bluetotal", "purpletotal", "goldentotal"};

// Gives a pointer into the role's state, not a copy, so callers copy the piece before changing it
// and read what they need before removing it. Null when the role has no piece of that id.
Json::Value* pieceOf(PlayerState& state, std::int64_t id) {
  auto& pieces = state.keyed["equip"];
  auto it = pieces.find(id);
  return it == pieces.end() ? nullptr : &it->second;
}

int intOf(const Json::Value& element, const char* key) { return TableRows::intOf(element, key, 0); }

// The zone's world parameters, or the shared null value when the zone or its chart is missing, so
// the returned reference stays valid either way.
const Json::Value& worldPar(ServletCall& call) {
  Zone* zone = call.world().findZone(call.zone());
  if (!zone) return Json::Value::nullSingleton();
  auto chart = zone->charts.find("r_worldpar");
  return chart == zone->charts.end() ? Json::Value::nullSingleton() : chart->second.rows;
}

// A missing parameter chart reads as 0 for each key: levelCap then allows no improvement and the
// sale rates become 0.
int worldParInt(ServletCall& call, const char* key) {
  const Json::Value& par = worldPar(call);
  return par.isObject() ? TableRows::intOf(par, key, 0) : 0;
}

// Rarity 1 to 4 of a prototype row; 0 for a rarity with no cost columns.
int rarityOf(const Json::Value& prototype) {
  int rarity = intOf(prototype, "equipRarity");
  return rarity >= 1 && rarity <= kHighestRarity ? rarity : 0;
}

// The lower of the world's level cap and the role level's.
int levelCap(ServletCall& call, const PlayerState& state) {
  int cap = worldParInt(call, "maxequiplv");
  // A role level without a row gives a cap of 0, which improve treats as already reached.
  const Json::Value* row = TableRows::find(call.world().table("role_exp.json"), int(state.roleInt("level")));
  int roleCap = row ? intOf(*row, "maxequipaddlv") : 0;
  return std::min(cap, roleCap);
}

// The gold that raises a piece of this rarity from `level` by one; nothing without a row.
std::optional<int> levelCost(ServletCall& call, int rarity, int level) {
  const Json::Value* row = TableRows::find(call.world().table("equiplvup.json"), level);
  // Callers must pass a rarity from 1 to 4, because rarity - 1 indexes the column list unchecked;
  // improve refuses rarity 0 beforehand.
  if (!row || !(*row)[kNeedColumns[rarity - 1]].isInt()) return std::nullopt;
  return (*row)[kNeedColumns[rarity - 1]].asInt();
}

// rfind with position 0 can match only at the start, so this is a prefix test. Other columns, such
// as "price" or "equipRarity", are not attributes.
bool isAttribute(const std::string& key) { return key.rfind("at_", 0) == 0 || key.rfind("ba_", 0) == 0; }

// Frees a hero's position before move puts another piece there. The piece named by `except` is
// left alone because move writes that one itself.
void takeOffAt(Delta& delta, std::int64_t card, int pos, std::int64_t except) {
  // The pieces are copied out first, so no upsert happens while the loop still walks the equipment
  // map.
  std::vector<Json::Value> displaced;
  for (const auto& [id, piece] : delta.state().keyed["equip"]) {
    if (id != except && intOf(piece, "cardId") == card && intOf(piece, "equipPos") == pos) displaced.push_back(piece);
  }
  for (auto& piece : displaced) {
    piece["cardId"] = 0;
    piece["equipPos"] = 0;
    delta.upsert("equip", piece);
  }
}

// Only heroes wear equipment; souls and other NPC cards do not.
bool ownsHero(PlayerState& state, std::int64_t uid) {
  // The cards are keyed by uid, and "cardId" in a card record is the kind of card, unlike "cardId"
  // in a piece, which is the wearer's uid. An unknown uid gives 0, which falls outside the hero
  // range 500000 to 599999.
  auto& cards = state.keyed["card"];
  auto it = cards.find(uid);
  const int id = it == cards.end() ? 0 : intOf(it->second, "cardId");
  return id >= 500000 && id < 600000;
}

// The item stack of a prototype id; null when the role has none.
Json::Value* stackOf(PlayerState& state, int itemId) {
  // Items are keyed by their own ids, so the stacks are searched for the prototype id. The first
  // match with a count above 0 wins, and empty stacks are passed over.
  for (auto& [id, stack] : state.keyed["item"]) {
    if (intOf(stack, "itemId") == itemId && intOf(stack, "itemNum") > 0) return &stack;
  }
  return nullptr;
}

}  // namespace

int EquipRules::sellPrice(int price, int levelTotal, float equipSale, float equipLvSale) {
  // With price 1001, total 100, equipSale 0.5 and equipLvSale 0.25, t is 25, then 0.25; s is 0.75,
  // and 750.75 is cut to 750. Keep the float steps and their order, since double precision or a
  // regrouping could shift a result across a whole number.
  float t = float(levelTotal) * equipLvSale;
  t = t / 100.0f;
  float s = equipSale + t;
  return int(float(price) * s);
}

Json::Value EquipRules::attributesAt(const Json::Value& prototype, int level) {
  Json::Value pro(Json::objectValue);
  // Levels of 1 and below give a scale of 1.0, and level 3 gives 1.2.
  const double scale = 1.0 + 0.1 * std::max(0, level - 1);
  for (const auto& key : prototype.getMemberNames()) {
    const Json::Value& base = prototype[key];
    if (!isAttribute(key) || !base.isNumeric()) continue;
    // Whole attributes stay whole: a base of 57 at level 3 is 68.4 and becomes 68. Fractional ones
    // are scaled without rounding. The base is the prototype's and not the piece's current value,
    // so rounding never builds up over the levels.
    if (base.isInt())
      pro[key] = int(std::lround(base.asInt() * scale));
    else
      pro[key] = base.asDouble() * scale;
  }
  return pro;
}

ServletReply EquipRules::improve(ServletCall& call) {
  auto id = TableRows::idOf(call.data()["equipId"]);
  if (!id) return ServletReply::error(kBadRequest, "no equipId");
  Delta& delta = call.delta();
  Json::Value* stored = pieceOf(delta.state(), *id);
  if (!stored) return ServletReply::error(kNotOwned, "no such piece");
  const Json::Value* prototype = TableRows::find(call.world().table("equip.json"), intOf(*stored, "equipId"));
  if (!prototype) return ServletReply::error(kBadRequest, "the piece's prototype has no row");
  int rarity = rarityOf(*prototype);
  if (rarity == 0) return ServletReply::error(kLocked, "this rarity cannot be improved");

  const int levels = call.bodyType() == kContinuous ? kMaxContinuousLevels : 1;
  const int cap = levelCap(call, delta.state());
  // The levels are raised on a copy, so the refusals below leave the stored piece as it was.
  Json::Value piece = *stored;
  int level = intOf(piece, "equipLevel");
  if (level >= cap) return ServletReply::error(kLocked, "the piece is at its level cap");
  std::int64_t gold = delta.state().roleInt("gold");
  std::int64_t spent = 0;
  int gained = 0;
  // Buys one level at a time until the count, the cap or the gold runs out. With 250 gold and
  // costs of 100, 120 and 140, a continuous request gains two levels for 220. A level without a
  // cost row ends the loop just as missing gold does.
  while (gained < levels && level < cap) {
    auto cost = levelCost(call, rarity, level);
    if (!cost || spent + *cost > gold) break;
    spent += *cost;
    ++level;
    ++gained;
  }
  if (gained == 0) return ServletReply::error(kNoGold, "not enough gold");
  piece["equipLevel"] = level;
  // The first field sums the gold put into the piece over its life; the next one keeps just what
  // this request spent.
  piece["enhancedEquipmentGold"] = Json::Int64(intOf(piece, "enhancedEquipmentGold") + spent);
  piece["lastEnhancedEquipmentGold"] = Json::Int64(spent);
  // Recomputed in full from the prototype for the new level, replacing the old attributes.
  piece["equipPro"] = attributesAt(*prototype, level);
  delta.upsert("equip", piece);
  delta.addRole("gold", -spent);
  QuestProgress::raise(call.world(), delta.state(), QuestProgress::kEquipEnhance);
  return ServletReply::ok();
}

ServletReply EquipRules::sell(ServletCall& call) {
  auto id = TableRows::idOf(call.data()["id"]);
  if (!id) return ServletReply::error(kBadRequest, "no id");
  Delta& delta = call.delta();
  const Json::Value* piece = pieceOf(delta.state(), *id);
  if (!piece) return ServletReply::error(kNotOwned, "no such piece");
  if (intOf(*piece, "cardId") != 0) return ServletReply::error(kBadRequest, "a worn piece cannot be sold");
  const Json::Value* prototype = TableRows::find(call.world().table("equip.json"), intOf(*piece, "equipId"));
  if (!prototype) return ServletReply::error(kBadRequest, "the piece's prototype has no row");
  // The total stays 0 for a rarity without cost columns or a level without a row, and the piece
  // then sells for its price times the base rate alone.
  int total = 0;
  int rarity = rarityOf(*prototype);
  const Json::Value* row = TableRows::find(call.world().table("equiplvup.json"), intOf(*piece, "equipLevel"));
  if (row && rarity > 0) total = TableRows::intOf(*row, kTotalColumns[rarity - 1], 0);
  int price = sellPrice(intOf(*prototype, "price"), total, float(worldParInt(call, "equipsale")) / 100.0f,
                        float(worldParInt(call, "equiplvsale")) / 100.0f);
  // Removed after the price is known, because `piece` points into the state that this changes.
  delta.remove("equip", *id);
  delta.addRole("gold", price);
  QuestProgress::raise(call.world(), delta.state(), QuestProgress::kEquipSell);
  return ServletReply::ok();
}

ServletReply EquipRules::move(ServletCall& call) {
  const Json::Value& data = call.data();
  auto id = TableRows::idOf(data["equipId"]);
  auto card = TableRows::idOf(data["cardId"]);
  const Json::Value& pos = data["pos"];
  if (!id || !card || !pos.isInt()) return ServletReply::error(kBadRequest, "equipId, cardId and pos needed");
  if (pos.asInt() < 1 || pos.asInt() > kHighestPos) return ServletReply::error(kBadRequest, "pos is 1 to 6");
  Delta& delta = call.delta();
  Json::Value* stored = pieceOf(delta.state(), *id);
  if (!stored) return ServletReply::error(kNotOwned, "no such piece");
  if (!ownsHero(delta.state(), *card)) return ServletReply::error(kNotOwned, "no such hero");
  // A request for the place the piece already has takes it off, so sending the same move twice
  // puts it on and off again.
  Json::Value piece = *stored;
  if (intOf(piece, "cardId") == *card && intOf(piece, "equipPos") == pos.asInt()) {
    piece["cardId"] = 0;
    piece["equipPos"] = 0;
  } else {
    // The position is cleared first so that a hero never ends up with two pieces on it. Writing
    // the new wearer over the old one also takes the piece off whichever hero had it before.
    takeOffAt(delta, *card, pos.asInt(), *id);
    piece["cardId"] = Json::Int64(*card);
    piece["equipPos"] = pos.asInt();
  }
  delta.upsert("equip", piece);
  return ServletReply::ok();
}

ServletReply EquipRules::swap(ServletCall& call) {
  auto a = TableRows::idOf(call.data()["cardId"]);
  auto b = TableRows::idOf(call.data()["swapCardId"]);
  if (!a || !b || *a == *b) return ServletReply::error(kBadRequest, "two heroes needed");
  Delta& delta = call.delta();
  if (!ownsHero(delta.state(), *a) || !ownsHero(delta.state(), *b))
    return ServletReply::error(kNotOwned, "no such hero");
  // The changed copies are gathered before any is written, so the loop does not meet pieces it has
  // already handed over. "equipPos" is kept, so each piece lands on the same position of the other
  // hero.
  std::vector<Json::Value> moved;
  for (const auto& [id, piece] : delta.state().keyed["equip"]) {
    std::int64_t wearer = intOf(piece, "cardId");
    if (wearer != *a && wearer != *b) continue;
    Json::Value m = piece;
    m["cardId"] = Json::Int64(wearer == *a ? *b : *a);
    moved.push_back(m);
  }
  for (auto& piece : moved) delta.upsert("equip", piece);
  return ServletReply::ok();
}

ServletReply EquipRules::combine(ServletCall& call) {
  const Json::Value& data = call.data();
  const Json::Value& recipeId = data["compositeId"];
  const Json::Value& equips = data["equips"];
  if (!recipeId.isInt() || !equips.isArray()) return ServletReply::error(kBadRequest, "compositeId and equips needed");
  World& world = call.world();
  const Json::Value* recipe = TableRows::find(world.table("equip_combine.json"), recipeId.asInt());
  if (!recipe || !(*recipe)["needEquip"].isArray()) return ServletReply::error(kBadRequest, "no such recipe");
  const Json::Value* target = TableRows::find(world.table("equip.json"), intOf(*recipe, "target"));
  if (!target) return ServletReply::error(kBadRequest, "the recipe's piece has no row");
  Delta& delta = call.delta();
  PlayerState& state = delta.state();
  Json::Value* recipeStack = stackOf(state, recipeId.asInt());
  if (!recipeStack) return ServletReply::error(kNotOwned, "the recipe is not owned");

  // Multisets make the order of the materials irrelevant but their number count: a recipe of 101,
  // 101, 102 accepts 102, 101, 101 and refuses 101, 102.
  std::multiset<int> needed;
  for (const auto& m : (*recipe)["needEquip"]) needed.insert(m.asInt());
  std::multiset<int> given;
  std::set<std::int64_t> ids;
  for (const auto& e : equips) {
    auto id = TableRows::idOf(e);
    const Json::Value* piece = id ? pieceOf(state, *id) : nullptr;
    // The id set refuses a piece that is listed twice, which would otherwise count as two
    // materials.
    if (!piece || !ids.insert(*id).second) return ServletReply::error(kNotOwned, "a material is not owned");
    if (intOf(*piece, "cardId") != 0) return ServletReply::error(kBadRequest, "a material is worn");
    given.insert(intOf(*piece, "equipId"));
  }
  if (given != needed) return ServletReply::error(kBadRequest, "the materials do not match the recipe");
  int cost = intOf(*recipe, "goldCost");
  if (state.roleInt("gold") < cost) return ServletReply::error(kNoGold, "not enough gold");

  // All checks are passed here, so a refused request uses up no new uid. The piece starts unworn
  // at level 1 with no gold spent on it.
  Json::Value piece(Json::objectValue);
  piece["id"] = Json::Int64(state.newUid());
  piece["equipId"] = intOf(*target, "iD");
  piece["equipLevel"] = 1;
  piece["enhancedEquipmentGold"] = 0;
  piece["lastEnhancedEquipmentGold"] = 0;
  piece["passiveID"] = intOf(*target, "passiveID");
  piece["cardId"] = 0;
  piece["equipPos"] = 0;
  piece["equipPro"] = attributesAt(*target, 1);
  delta.upsert("equip", piece);
  for (std::int64_t id : ids) delta.remove("equip", id);
  Json::Value stack = *recipeStack;
  // One recipe item is used per combination, and the last one takes its stack with it, so no stack
  // of 0 is left behind.
  int left = intOf(stack, "itemNum") - 1;
  if (left > 0) {
    stack["itemNum"] = left;
    delta.upsert("item", stack);
  } else {
    delta.remove("item", stack["id"].asInt64());
  }
  delta.addRole("gold", -cost);
  QuestProgress::raise(call.world(), delta.state(), QuestProgress::kEquipCombine);
  return ServletReply::ok();
}

}  // namespace devserver::rules
