#pragma once

#include "devserver/src/fight/FightTables.h"

#include <json/value.h>

#include <string>
#include <vector>

namespace devserver::fight {

// The server's own check of a battle script against the shape the client replays and the packaged tables:
// member types, sites 1-12, record 0 and the opening buffs, ids with rows, fate indices, hit counts, plain names.
class FightCheck {
 public:
  explicit FightCheck(const FightTables& tables) : _tables(tables) {}

  // One line per problem, naming where it is ("value[3][0].targetRole[1].curHP: ..."); empty when valid.
  std::vector<std::string> problems(const Json::Value& script) const;

  // Letters, digits and "_", at least one.
  static bool isPlainName(const std::string& name);

 private:
  const FightTables& _tables;
};

}  // namespace devserver::fight
