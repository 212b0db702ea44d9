#pragma once

#include "devserver/PlayerState.h"
#include "devserver/World.h"

#include <json/value.h>

#include <optional>
#include <string>

namespace devserver::rules {

// What the player-against-player modes share: a role as the client's opponent record and the battle script of a
// fight against a role or a formation row.
class RoleFights {
 public:
  // A battle the role cannot field: no hero on sites 1 to 6 (or rows the builder lacks).
  static constexpr int kNoLineup = 15;
  static constexpr const char* kNoLineupText = "阵容中没有可出战的英雄";

  struct Fight {
    const PlayerState* farRole = nullptr;  // wins over farFormation when set
    int farFormation = 0;
    bool won = false;
    int reason = 0;
    int actions = 0;
    std::string opponentName;  // carried in the script only when plain
    int opponentLevel = 0;
  };

  // {"roleId", "roleName", "level", "arenaRank", "cards"}: "cards" maps the skin name of each hero on sites 1 to
  // 5 to its rarity, so the icons the client takes from the keys' first five characters are the skins'.
  static Json::Value record(const World& world, const PlayerState& role);
  // Nothing, with the reason, when the builder refuses.
  static std::optional<Json::Value> script(const World& world, const PlayerState& self, const Fight& fight,
                                           std::string* why);
  // Whether a hero stands on one of the sites 1 to 6, the side a battle is built from.
  static bool hasLineup(const PlayerState& role);
  // [A-Za-z0-9_]+, the names a script may carry.
  static bool plain(const std::string& name);
};

}  // namespace devserver::rules
