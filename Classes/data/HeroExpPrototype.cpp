/*
 * Answers experience questions from a table with one row per level, where the rarity selects the
 * column. The column and key lists share one rarity order, which createByJson uses to fill a row
 * and lookUp to read it. calculateLevel climbs from level 1, paying each level's cost through
 * getLevelUpExp.
 */
#include "data/HeroExpPrototype.h"

#include <rapidjson/document.h>

#include "data/DBTableBase.h"
#include "data/ReadJsonValue.h"

namespace {

using Column = int HeroExpPrototype::*;

// A column's position is its rarity minus 1, and the key at the same position in kLevelUpKeys
// fills it, so the two lists must be reordered together.
const Column kLevelUpColumns[] = {&HeroExpPrototype::greenEXP, &HeroExpPrototype::blueEXP, &HeroExpPrototype::purpleEXP,
                                  &HeroExpPrototype::goldenEXP, &HeroExpPrototype::specialEXP};
const Column kOfferColumns[] = {&HeroExpPrototype::greenofferEXP, &HeroExpPrototype::blueofferEXP,
                                &HeroExpPrototype::purpleofferEXP, &HeroExpPrototype::goldenofferEXP,
                                &HeroExpPrototype::specialofferEXP};
const char* const kLevelUpKeys[] = {"greenEXP", "blueEXP", "purpleEXP", "goldenEXP", "specialEXP"};
const char* const kOfferKeys[] = {"greenofferEXP", "blueofferEXP", "purpleofferEXP", "goldenofferEXP",
                                  "specialofferEXP"};

int lookUp(const Column (&columns)[5], ERarity::Enum rarity, int level) {
  // Must come before the column access below, which uses the rarity as an array index.
  if (rarity < ERarity::Green || rarity > ERarity::Special) return -1;
  const HeroExpPrototype* row = DBTableBase<HeroExpPrototype, int>::findByID(level);
  return row ? row->*columns[rarity - 1] : -1;
}

}  // namespace

std::optional<HeroExpPrototype> HeroExpPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("HeroExpPrototype", json)) return std::nullopt;
  HeroExpPrototype p;
  p.id = readJsonValue("iD", json, 0);
  for (int r = 0; r < 5; ++r) {
    p.*kLevelUpColumns[r] = readJsonValue(kLevelUpKeys[r], json, 0);
    p.*kOfferColumns[r] = readJsonValue(kOfferKeys[r], json, 0);
  }
  return p;
}

int HeroExpPrototype::getLevelUpExp(ERarity::Enum rarity, int level) { return lookUp(kLevelUpColumns, rarity, level); }

int HeroExpPrototype::getOfferExp(ERarity::Enum rarity, int level) { return lookUp(kOfferColumns, rarity, level); }

// If level 1 costs 100 and level 2 costs 150, 180 experience pays for level 1, leaves 80 and falls
// short at level 2: the result is level 2, left 80, need 150.
HeroExpPrototype::Level HeroExpPrototype::calculateLevel(ERarity::Enum rarity, int exp, int maxLevel) {
  Level result{1, exp, getLevelUpExp(rarity, 1)};
  // Wide, so that odd table values cannot overflow the running experience.
  long long running = exp;
  while (result.level <= maxLevel && running > 0 && DBTableBase<HeroExpPrototype, int>::has(result.level)) {
    result.need = getLevelUpExp(rarity, result.level);
    running -= result.need;
    // Leaves before left is updated, so left keeps what remained after the last level paid in
    // full.
    if (running < 0) break;
    ++result.level;
    result.left = static_cast<int>(running);
  }
  return result;
}
