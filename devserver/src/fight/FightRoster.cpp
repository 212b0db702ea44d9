/*
 * Builds battle units from a player's hero cards or from NPC rows. The list functions choose the
 * sites and pass each hero or NPC to one of two builders, which look up its rows, clamp its
 * numbers and check its names before copying the finished unit out. The first unit that fails
 * stops the list with an error text, except a formation's lead NPC, which is just left out. Units
 * appended before a failure stay in the caller's list, so it is complete only when the result is
 * true.
 */
#include "devserver/src/fight/FightRoster.h"

#include "devserver/src/fight/FightCheck.h"
#include "devserver/src/rules/TableRows.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace devserver::fight {

namespace {

using rules::TableRows;

constexpr int kNearSites = 6;
constexpr int kSupportFirst = 21;
constexpr int kSupportLast = 27;
constexpr int kHeroFirst = 500000;
constexpr int kHeroLast = 599999;
constexpr int kSkinnedNpcFirst = 680001;
constexpr int kSkinnedNpcLast = 699999;
// Indexed by rarity minus 1, so rarity 3 reads "purpleanimationName"; the clamp to 1-5 in heroUnit
// has to match the length of this array.
const char* const kAnimationByRarity[] = {"greenanimationName", "blueanimationName", "purpleanimationName",
                                          "goldenanimationName", "specialanimationName"};
const char* const kSkillSlots[] = {"skill01ID", "skill02ID", "skill03ID"};

// Returns false so a caller can report and leave in one statement; a null error pointer drops the
// text.
bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

int intMember(const Json::Value& v, const char* key, int fallback) {
  return v.isObject() ? TableRows::intOf(v, key, fallback) : fallback;
}

// Bounds HP and damage so a battle's sums stay far from overflowing.
constexpr std::int64_t kMaxStat = 10000000;

// Also raises zero and negative values to 1, so a unit has at least 1 HP and 1 attack.
int bounded(std::int64_t v) { return int(std::clamp<std::int64_t>(v, 1, kMaxStat)); }

// Scales a level-1 number of an NPC row by its level: a tenth more per level.
int byLevel(int base, int level) {
  // Computed in 64 bits, since 10000000 * 998 does not fit an int before the division. A base of
  // 200 at level 6 gives 200 + 200 * 5 / 10 = 300; the division truncates, so a base of 5 at level
  // 2 stays 5.
  std::int64_t b = bounded(base);
  return bounded(b + b * (std::clamp(level, 1, 999) - 1) / 10);
}

// The fates of a hero's fate row named by a "fate" text, in text order, and the first fate skill among them.
std::string activeFates(const Json::Value& fateRow, const std::string& text, int* fateSlot) {
  std::string kept;
  std::stringstream in(text);
  std::string entry;
  while (std::getline(in, entry, ',')) {
    // Only entries of one to three digits pass, so std::stoi can neither throw nor overflow; an
    // entry with a space or a sign is skipped.
    if (entry.empty() || entry.size() > 3 || entry.find_first_not_of("0123456789") != std::string::npos) continue;
    int index = std::stoi(entry);
    for (const auto& f : fateRow["fates"]) {
      if (!f.isObject() || intMember(f, "index", -1) != index) continue;
      if (!kept.empty()) kept += ",";
      // Written back from the number, so "07" becomes "7". An index the row does not have is left
      // out of the result.
      kept += std::to_string(index);
      const Json::Value& effect = f["effect"];
      // The first type 3 fate with an effect of "1" to "3" decides the slot; later ones find it
      // already set. The caller must pass the slot in as 0.
      if (*fateSlot == 0 && f["type"].isString() && f["type"].asString() == "3" && effect.isString()) {
        const std::string& e = effect.asString();
        if (e.size() == 1 && e[0] >= '1' && e[0] <= '3') *fateSlot = e[0] - '0';
      }
      break;
    }
  }
  return kept;
}

}  // namespace

Json::Value FightUnit::entry() const {
  Json::Value e(Json::objectValue);
  e["pos"] = pos;
  e["dir"] = dir;
  e["id"] = id;
  e["hp"] = hp;
  e["maxHp"] = maxHp;
  e["skinId"] = skinId;
  e["skinName"] = skinName;
  e["animationName"] = animationName;
  e["fate"] = fate;
  return e;
}

// Needs normalSkill set beforehand, because a slot that repeats the normal attack is left out. A
// skill without a row is dropped silently, while a normal attack without one fails the whole unit.
void FightRoster::addSkills(const Json::Value& row, FightUnit* unit) const {
  for (const char* slot : {kSkillSlots[1], kSkillSlots[2]}) {
    int skill = TableRows::intOf(row, slot, 0);
    if (skill != 0 && skill != unit->normalSkill && FightTables::row(_tables.skill, skill))
      unit->skills.push_back(skill);
  }
}

// Fills a local unit and copies it out at the end, so a card that fails leaves the caller's unit
// as it was. For HP and rarity the card's own value comes first and the table row is the fallback.
bool FightRoster::heroUnit(const PlayerState& role, const Json::Value& card, int pos, int dir, FightUnit* out,
                           std::string* error) const {
  FightUnit u;
  u.pos = pos;
  u.dir = dir;
  u.id = intMember(card, "cardId", 0);
  std::string what = "card " + std::to_string(u.id);
  const Json::Value* row = FightTables::row(_tables.card, u.id);
  const Json::Value* fateRow = FightTables::row(_tables.fate, u.id);
  if (u.id < kHeroFirst || u.id > kHeroLast || !row || !fateRow) return fail(error, what + ": no hero or fate row");
  u.maxHp = bounded(intMember(card, "hp", TableRows::intOf(*row, "ba_HP", 1)));
  // A hero that comes in hurt (a tower run's) starts with what it has left.
  u.hp = std::clamp(intMember(card, "curHp", u.maxHp), 1, u.maxHp);
  // A quarter of the larger of the two values: "ad" 400 and "ap" 100 give 100. A card with neither
  // gets 1 through bounded.
  u.attack = bounded(std::max(intMember(card, "ad", 0), intMember(card, "ap", 0)) / 4);
  u.normalSkill = TableRows::intOf(*row, kSkillSlots[0], 0);
  if (!FightTables::row(_tables.skill, u.normalSkill)) return fail(error, what + ": normal attack without a skill row");
  addSkills(*row, &u);
  // Skins belong to the card id without its last two digits: card 500123 takes skins whose
  // "cardId" is 5001. The default skin holds unless one with status 1 matches; among several, the
  // last one visited wins.
  int type = u.id / 100;
  int defaultSkin = TableRows::intOf(*row, "defaultskin", 0);
  int skinId = defaultSkin;
  auto skins = role.keyed.find("skin");
  if (skins != role.keyed.end()) {
    for (const auto& [key, s] : skins->second) {
      if (intMember(s, "status", 0) == 1 && intMember(s, "cardId", 0) == type) skinId = intMember(s, "skinId", 0);
    }
  }
  const Json::Value* skin = FightTables::row(_tables.skin, skinId);
  if (!skin) return fail(error, what + ": skin " + std::to_string(skinId) + " has no row");
  // The default skin is sent as 0, while the skin name and animation below still come from its
  // row.
  u.skinId = skinId == defaultSkin ? 0 : skinId;
  u.skinName = std::string(kSkinPrefix) + TableRows::textOf(*skin, "skinName");
  int rarity = std::clamp(intMember(card, "rarity", TableRows::intOf(*row, "rarity", 1)), 1, 5);
  u.animationName = TableRows::textOf(*skin, kAnimationByRarity[rarity - 1]);
  int slot = 0;
  u.fate = activeFates(*fateRow, card["fate"].isString() ? card["fate"].asString() : std::string(), &slot);
  // Slot 2, for example, picks "skill02ID". Both fate skill fields are set together or stay 0, so
  // a slot whose skill has no row leaves the unit without a fate skill.
  if (slot > 0) {
    int skill = TableRows::intOf(*row, kSkillSlots[slot - 1], 0);
    if (FightTables::row(_tables.skill, skill)) {
      u.fateSkillId = slot;
      u.fateSkill = skill;
    }
  }
  // Turns a rate into ticks between actions: 1 gives 100, 1.25 gives 80 and 2 gives 50. The floor
  // of 0.5 keeps zero out of the division and limits the wait to 200 ticks; rates above 2 stay at
  // 50.
  double as = card["as"].isNumeric() ? card["as"].asDouble() : 1.0;
  u.speed = std::clamp(int(100 / std::max(0.5, as)), 50, 200);
  if (!FightCheck::isPlainName(u.skinName) || !FightCheck::isPlainName(u.animationName)) {
    return fail(error, what + ": skin " + std::to_string(skinId) + " has no plain names");
  }
  *out = u;
  return true;
}

// Refuses ids in the hero range even when the npc table has such a row. HP and attack grow with
// the level, and the unit starts at full HP.
bool FightRoster::npcUnit(int npcId, int level, int pos, FightUnit* out, std::string* error) const {
  FightUnit u;
  u.pos = pos;
  u.dir = 1;
  u.id = npcId;
  std::string what = "npc " + std::to_string(npcId);
  const Json::Value* row = FightTables::row(_tables.npc, npcId);
  if ((npcId >= kHeroFirst && npcId <= kHeroLast) || !row) return fail(error, what + ": no npc row");
  u.maxHp = u.hp = byLevel(TableRows::intOf(*row, "ba_HP", 1), level);
  u.attack = byLevel(TableRows::intOf(*row, "ba_AD", 1), level);
  u.normalSkill = TableRows::intOf(*row, kSkillSlots[0], 0);
  if (!FightTables::row(_tables.skill, u.normalSkill)) return fail(error, what + ": normal attack without a skill row");
  addSkills(*row, &u);
  u.animationName = TableRows::textOf(*row, "animationName");
  // Ids in this range take their name from a skin row, with the prefix; other NPCs name their skin
  // in their own row, without the prefix, and keep skinId 0.
  if (npcId >= kSkinnedNpcFirst && npcId <= kSkinnedNpcLast) {
    u.skinId = TableRows::intOf(*row, "skinId", 0);
    const Json::Value* skin = FightTables::row(_tables.skin, u.skinId);
    if (!skin) return fail(error, what + ": skin " + std::to_string(u.skinId) + " has no row");
    u.skinName = std::string(kSkinPrefix) + TableRows::textOf(*skin, "skinName");
  } else {
    u.skinName = TableRows::textOf(*row, "skinName");
  }
  // Varies the pace by id between 90 and 120 ticks: 680003 % 7 is 2, which gives 100.
  u.speed = 90 + (npcId % 7) * 5;
  if (!FightCheck::isPlainName(u.skinName) || !FightCheck::isPlainName(u.animationName)) {
    return fail(error, what + ": no plain names");
  }
  *out = u;
  return true;
}

bool FightRoster::heroesOn(const PlayerState& role, int first, int last, bool farSide, std::vector<FightUnit>* out,
                           std::string* error) const {
  auto cards = role.keyed.find("card");
  // A role without cards has no heroes, which counts as success with nothing appended.
  if (cards == role.keyed.end()) return true;
  for (const auto& [key, card] : cards->second) {
    int site = intMember(card, "fightPos", 0);
    // Cards on other sites are skipped before heroUnit sees them, so a bad card there cannot fail
    // this call.
    if (site < first || site > last) continue;
    // The support test comes first, so those heroes get 0 on either side; a main hero on site 3
    // moves to 9 on the far side.
    int pos = site > kNearSites ? 0 : farSide ? site + kNearSites : site;
    FightUnit u;
    if (!heroUnit(role, card, pos, farSide ? 1 : 0, &u, error)) return false;
    out->push_back(u);
  }
  // Cards arrive in key order, not site order. The stable sort keeps support heroes, which share
  // site 0, in the order they were appended; it covers the whole list, including units the caller
  // had in it before.
  std::stable_sort(out->begin(), out->end(), [](const FightUnit& a, const FightUnit& b) { return a.pos < b.pos; });
  return true;
}

bool FightRoster::fromRole(const PlayerState& role, bool farSide, std::vector<FightUnit>* out,
                           std::string* error) const {
  return heroesOn(role, 1, kNearSites, farSide, out, error);
}

bool FightRoster::supportOf(const PlayerState& role, bool farSide, std::vector<FightUnit>* out,
                            std::string* error) const {
  return heroesOn(role, kSupportFirst, kSupportLast, farSide, out, error);
}

bool FightRoster::fromFormation(int formationId, std::vector<FightUnit>* out, std::vector<FightUnit>* spare,
                                std::string* error) const {
  const Json::Value* row = FightTables::row(_tables.formation, formationId);
  std::string what = "formation " + std::to_string(formationId);
  if (!row || !(*row)["npcs"].isArray()) return fail(error, what + ": no row");
  const Json::Value& npcs = (*row)["npcs"];
  const Json::Value& levels = (*row)["npcLvs"];
  int top = 1;
  for (Json::ArrayIndex k = 0; k < npcs.size() && k < Json::ArrayIndex(kNearSites); ++k) {
    int id = npcs[k].isInt() ? npcs[k].asInt() : 0;
    // An empty slot leaves its site free instead of closing the gap: the NPC at index 2 stands on
    // site 9 whether or not index 1 is filled.
    if (id == 0) continue;
    // Reading past the end of a const JSON array gives null, so a level list shorter than the NPC
    // list means level 1 for the rest.
    int level = levels.isArray() && levels[k].isInt() ? levels[k].asInt() : 1;
    top = std::max(top, level);
    FightUnit u;
    std::string why;
    if (!npcUnit(id, level, int(k) + 1 + kNearSites, &u, &why)) return fail(error, what + ": " + why);
    out->push_back(u);
  }
  const Json::Value& lead = (*row)["skinID"];
  std::string leadText = lead.isString() ? lead.asString() : std::string();
  // The text is used as an NPC id; at most nine digits always fit an int. The lead takes the
  // highest level of the placed NPCs, and one that cannot be built is dropped while the formation
  // still succeeds.
  if (!leadText.empty() && leadText.size() <= 9 && leadText.find_first_not_of("0123456789") == std::string::npos) {
    FightUnit u;
    std::string ignored;
    if (npcUnit(std::stoi(leadText), top, 0, &u, &ignored)) spare->push_back(u);
  }
  return true;
}

bool FightRoster::fromNpcs(const std::vector<int>& npcIds, int level, std::vector<FightUnit>* out,
                           std::string* error) const {
  // An id of 0 is not an empty slot here, unlike in fromFormation: it is looked up like any other
  // and fails without a row. Ids after the sixth are ignored.
  for (std::size_t k = 0; k < npcIds.size() && k < std::size_t(kNearSites); ++k) {
    FightUnit u;
    std::string why;
    if (!npcUnit(npcIds[k], std::max(level, 1), int(k) + 1 + kNearSites, &u, &why)) return fail(error, why);
    out->push_back(u);
  }
  return true;
}

}  // namespace devserver::fight
