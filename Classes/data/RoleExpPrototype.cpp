/*
 * Turns a level row into a struct through a table of keys, and notes in two file-wide variables
 * the id of the first row with a positive daily loot. Reading order decides, not the lowest id, so
 * a reread table changes that level only after resetCanRewardLevel.
 */
#include "data/RoleExpPrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

namespace {

const IntKey<RoleExpPrototype> kKeys[] = {
    {"iD", &RoleExpPrototype::id},
    {"exp", &RoleExpPrototype::exp},
    {"pvpexp", &RoleExpPrototype::pvpexp},
    {"control", &RoleExpPrototype::control},
    {"dailyloot", &RoleExpPrototype::dailyloot},
    {"cardnumber", &RoleExpPrototype::cardnumber},
    {"maxequipaddlv", &RoleExpPrototype::maxequipaddlv},
    {"npclv", &RoleExpPrototype::npclv},
};

// Kept apart from the level, so that a first matching row with id 0 still counts as found.
bool firstRewardLevelSet = false;
int firstRewardLevel = 0;

}  // namespace

std::optional<RoleExpPrototype> RoleExpPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("RoleExpPrototype", json)) return std::nullopt;
  RoleExpPrototype p;
  readIntKeys(p, json, kKeys);
  if (p.dailyloot > 0 && !firstRewardLevelSet) {
    firstRewardLevelSet = true;
    firstRewardLevel = p.id;
  }
  return p;
}

int RoleExpPrototype::getCanRewardLevel() { return firstRewardLevel; }

void RoleExpPrototype::resetCanRewardLevel() {
  firstRewardLevelSet = false;
  firstRewardLevel = 0;
}
