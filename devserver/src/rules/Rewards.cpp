/*
 * Applies rewards to the role through the delta and adds up the same rewards in _drop for the
 * reply. The broad entry points sort a prize by type or id range and pass it to the method for its
 * kind, which updates the state and then the drop. Since the drop grows with each call, one object
 * serves one reply, and drop() is read after the last reward. Prizes that lack their table row are
 * logged to stderr and left out of both.
 */
#include "devserver/src/rules/Rewards.h"

#include "devserver/src/rules/RoleLevels.h"
#include "devserver/src/rules/TableRows.h"

#include <cstdio>

namespace devserver::rules {

namespace {

constexpr int kGoldItem = 999999;
constexpr int kExpItem = 999996;
constexpr int kGemItem = 999998;
// Bounds one grant, and with it the loops that create a record per copy.
constexpr int kMaxNumber = 1000000;

bool isHero(int id) { return id >= 500000 && id < 600000; }
bool isNpcCard(int id) { return id >= 600000 && id < 700000; }

// The card stats a new hero starts with, from its card row.
const std::pair<const char*, const char*> kCardStats[] = {
    {"hp", "ba_HP"},   {"ad", "ba_AD"},      {"ap", "at_AP"},   {"ar", "ba_AR"},
    {"mr", "ba_MR"},   {"ms", "ba_MS"},      {"as", "ba_AS"},   {"cdr", "at_CDR"},
    {"iar", "at_IAR"}, {"iarP", "at_IAR_P"}, {"imr", "at_IMR"}, {"imrP", "at_IMR_P"},
    {"ls", "at_LS"},   {"sv", "at_SV"},      {"cc", "at_CC"},   {"ccd", "at_CCD"},
};

void note(const std::string& text) { std::fprintf(stderr, "devserver: %s\n", text.c_str()); }

}  // namespace

// The four keys exist from the start, so a reply without rewards still has zeros and an empty
// list.
Rewards::Rewards(World& world, Delta& delta) : _world(world), _delta(delta), _drop(Json::objectValue) {
  _drop["gold"] = 0;
  _drop["exp"] = 0;
  _drop["coin"] = 0;
  _drop["drop"] = Json::Value(Json::arrayValue);
}

void Rewards::gold(std::int64_t n) {
  _delta.addRole("gold", n);
  _drop["gold"] = Json::Int64(_drop["gold"].asInt64() + n);
}

// The drop reports the full amount gained, while settle may already have turned part of the role's
// "exp" into levels.
void Rewards::exp(std::int64_t n) {
  _delta.addRole("exp", n);
  RoleLevels::settle(_world, _delta);
  _drop["exp"] = Json::Int64(_drop["exp"].asInt64() + n);
}

void Rewards::coin(std::int64_t n) {
  _delta.addRole("coin", n);
  _drop["coin"] = Json::Int64(_drop["coin"].asInt64() + n);
}

void Rewards::item(int itemId, int num) {
  if (num <= 0 || num > kMaxNumber) return;
  // Currencies leave here, before listed, so they appear in the drop's totals and not in its list.
  if (itemId == kGoldItem) return gold(num);
  if (itemId == kExpItem) return exp(num);
  if (itemId == kGemItem) return coin(num);
  PlayerState& state = _delta.state();
  // Stays null until a stack of this item is found. It is a copy, so the new number reaches the
  // state only through the upsert.
  Json::Value stack;
  for (const auto& [id, element] : state.keyed["item"]) {
    if (element["itemId"].asInt() == itemId) stack = element;
  }
  if (stack.isNull()) {
    stack["id"] = Json::Int64(state.newUid());
    stack["itemId"] = itemId;
    stack["itemNum"] = 0;
  }
  stack["itemNum"] = stack["itemNum"].asInt() + num;
  _delta.upsert("item", stack);
  // The list names what was gained, not the total: 3 added to a stack of 5 stores 8 and lists 3.
  listed(itemId, num);
}

void Rewards::grant(int type, int id, int num) {
  if (num <= 0 || num > kMaxNumber) return;
  switch (type) {
    case kItem:
      return item(id, num);
    case kEquip:
      // Pieces of equipment don't stack, so each gets its own record and its own drop entry of 1.
      for (int i = 0; i < num; ++i) equip(id);
      return;
    case kCard:
      return card(id, num);
    case kSkin:
      // A skin is handed out once, whatever num says.
      return skin(id);
    default:
      note("reward type " + std::to_string(type) + " is not handed out");
  }
}

// Ranges include their lower bound and exclude the upper: 450000 is equipment, 650000 an NPC card,
// and 999998 matches no range and reaches item, which books it as gems.
void Rewards::any(int id, int num) {
  if (id >= 300000 && id < 400000) return piece(id, num);
  if (id >= 400000 && id < 500000) return grant(kEquip, id, num);
  if (isHero(id) || isNpcCard(id)) return grant(kCard, id, num);
  if (id >= 800000 && id < 900000) return grant(kSkin, id, num);
  item(id, num);
}

// Stacks as item does, but in "recipeDebris" and without the currency ids.
void Rewards::piece(int pieceId, int num) {
  if (num <= 0 || num > kMaxNumber) return;
  PlayerState& state = _delta.state();
  Json::Value stack;
  for (const auto& [id, element] : state.keyed["recipeDebris"]) {
    if (element["itemId"].asInt() == pieceId) stack = element;
  }
  if (stack.isNull()) {
    stack["id"] = Json::Int64(state.newUid());
    stack["itemId"] = pieceId;
    stack["itemNum"] = 0;
  }
  stack["itemNum"] = stack["itemNum"].asInt() + num;
  _delta.upsert("recipeDebris", stack);
  listed(pieceId, num);
}

void Rewards::grant(const Json::Value& reward) {
  if (!reward.isObject()) return;
  if (reward["gold"].isInt()) gold(reward["gold"].asInt());
  if (reward["exp"].isInt()) exp(reward["exp"].asInt());
  if (reward["coin"].isInt()) coin(reward["coin"].asInt());
  // A missing "drop" iterates as empty. Entries go to item and not to any, so their ids are not
  // sorted by range.
  for (const auto& entry : reward["drop"]) {
    if (entry.isObject() && entry["id"].isInt() && entry["num"].isInt())
      item(entry["id"].asInt(), entry["num"].asInt());
  }
}

void Rewards::listed(int id, int num) {
  Json::Value entry(Json::objectValue);
  entry["id"] = id;
  entry["num"] = num;
  _drop["drop"].append(entry);
}

void Rewards::equip(int equipId) {
  // The row is checked before newUid, so an unknown id uses up no uid.
  if (!TableRows::find(_world.table("equip.json"), equipId)) return note("no equipment row " + std::to_string(equipId));
  Json::Value e(Json::objectValue);
  e["id"] = Json::Int64(_delta.state().newUid());
  e["equipId"] = equipId;
  e["equipLevel"] = 1;
  for (const char* zero : {"enhancedEquipmentGold", "lastEnhancedEquipmentGold", "passiveID", "cardId", "equipPos"})
    e[zero] = 0;
  e["equipPro"] = Json::Value(Json::objectValue);
  _delta.upsert("equip", e);
  listed(equipId, 1);
}

// NPC cards share one record per cardId and count copies in "num"; heroes get a record per copy,
// because each has its own level, experience and stats.
void Rewards::card(int cardId, int num) {
  PlayerState& state = _delta.state();
  if (isNpcCard(cardId)) {
    const Json::Value* row = TableRows::find(_world.table("npc.json"), cardId);
    if (!row) return note("no NPC row " + std::to_string(cardId));
    Json::Value stack;
    for (const auto& [id, element] : state.keyed["card"]) {
      if (element["cardId"].asInt() == cardId) stack = element;
    }
    if (stack.isNull()) {
      stack["id"] = Json::Int64(state.newUid());
      stack["cardId"] = cardId;
      stack["rarity"] = TableRows::intOf(*row, "rarity", 1);
      stack["level"] = 1;
      stack["fightPos"] = 0;
      stack["num"] = 0;
    }
    stack["num"] = stack["num"].asInt() + num;
    _delta.upsert("card", stack);
    return listed(cardId, num);
  }
  const Json::Value* row = isHero(cardId) ? TableRows::find(_world.table("card.json"), cardId) : nullptr;
  if (!row) return note("no hero row " + std::to_string(cardId));
  for (int i = 0; i < num; ++i) {
    Json::Value c(Json::objectValue);
    c["id"] = Json::Int64(state.newUid());
    c["cardId"] = cardId;
    c["rarity"] = TableRows::intOf(*row, "rarity", 1);
    for (const char* zero : {"exp", "totalExp", "fightPos", "fightValue"}) c[zero] = 0;
    c["level"] = 1;
    c["num"] = 1;
    c["fate"] = "";
    // A column that is absent or not a number becomes 0, so a new hero has the full set of stats.
    for (const auto& [stat, column] : kCardStats)
      c[stat] = (*row)[column].isNumeric() ? (*row)[column] : Json::Value(0);
    _delta.upsert("card", c);
  }
  // One entry covers all the copies: three heroes are three records and a single entry with num 3.
  listed(cardId, num);
}

void Rewards::skin(int skinId) {
  const Json::Value* row = TableRows::find(_world.table("skin.json"), skinId);
  if (!row) return note("no skin row " + std::to_string(skinId));
  Json::Value s(Json::objectValue);
  s["id"] = Json::Int64(_delta.state().newUid());
  s["skinId"] = skinId;
  // Not worn yet: RoleFights takes a skin as worn only at status 1.
  s["status"] = 0;
  s["cardId"] = TableRows::intOf(*row, "cardID", 0);
  _delta.upsert("skin", s);
  listed(skinId, 1);
}

}  // namespace devserver::rules
