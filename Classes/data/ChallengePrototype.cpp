/*
 * Reads a stage's challenge settings, all of them integers, through a table of keys.
 */
#include "data/ChallengePrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

namespace {

// Pairs each JSON key with the member it fills; a new integer column needs a member and an entry
// here.
const IntKey<ChallengePrototype> kKeys[] = {
    {"pveid", &ChallengePrototype::pveid},
    {"gold", &ChallengePrototype::gold},
    {"exp", &ChallengePrototype::exp},
    {"energy", &ChallengePrototype::energy},
    {"dailyfinish", &ChallengePrototype::dailyfinish},
};

}  // namespace

std::optional<ChallengePrototype> ChallengePrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("ChallengePrototype", json)) return std::nullopt;
  ChallengePrototype p;
  readIntKeys(p, json, kKeys);
  return p;
}
