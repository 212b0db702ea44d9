/*
 * Turns one JSON row into a tower-team record through a table that pairs each key with its member,
 * so the reading code stays the same when an integer column is added.
 */
#include "data/GAFormationPrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

namespace {

const IntKey<GAFormationPrototype> kKeys[] = {
    {"iD", &GAFormationPrototype::id},
    {"formation", &GAFormationPrototype::formation},
    {"cardnum", &GAFormationPrototype::cardnum},
    {"team", &GAFormationPrototype::team},
};

}  // namespace

std::optional<GAFormationPrototype> GAFormationPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("GAFormationPrototype", json)) return std::nullopt;
  GAFormationPrototype p;
  readIntKeys(p, json, kKeys);
  return p;
}
