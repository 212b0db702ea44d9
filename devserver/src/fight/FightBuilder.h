#pragma once

#include "devserver/PlayerState.h"
#include "devserver/src/fight/FightTables.h"

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver::fight {

// "isWin" as the script states it; the tower counts its wins as 3.
enum class FightOutcome { Loss = 0, Win = 1, Tower = 3 };

// What one battle is made of. The near side is a role's sites 1-6; the far side another role's sites 1-6 or a
// formation row.
struct FightRequest {
  std::uint64_t seed = 1;
  const PlayerState* nearRole = nullptr;
  const PlayerState* farRole = nullptr;  // wins over farFormation when set
  int farFormation = 0;
  std::vector<int> farNpcs;  // wins over farFormation when not empty: these NPCs on sites 7 onward
  int farNpcLevel = 1;
  FightOutcome outcome = FightOutcome::Win;
  int reason = 0;
  std::optional<std::string> opponentName;  // "roleName" and "roleLv" together, or neither
  int opponentLevel = 0;
  int actions = 0;  // number of actions; 0 lets the seed choose
};

// Makes a battle script ("fightMsg") from the packaged tables: one seed, one script. The outcome is decided
// first and the hits are paced so the final HPs agree with it: the winner keeps a hero standing, every hero of
// the loser ends dead or a soul.
class FightBuilder {
 public:
  static constexpr int kMaxActions = 2000;
  static constexpr int kReviveBuff = 95121;  // the equipment revive

  explicit FightBuilder(const FightTables& tables) : _tables(tables) {}

  // Nothing, with the reason, when the request names no heroes on a side, a row is missing, a name is not plain
  // or the length is out of range.
  std::optional<Json::Value> build(const FightRequest& request, std::string* error) const;

  // The script as compact JSON text; the same script gives the same text.
  static std::string text(const Json::Value& script);

 private:
  const FightTables& _tables;
};

}  // namespace devserver::fight
