#pragma once

#include "devserver/Server.h"
#include "devserver/SocketReply.h"
#include "devserver/src/zone/ZoneSocketCall.h"

#include <json/value.h>

#include <cstdint>

namespace devserver::zone {

// Other players as the battle result reaches them: "CSQ_GetPlayerDetail" answers a player's lineup (free for a
// friend, else for gems or one observing item), "CSQ_SocialFollow" stores a follow and tells the target. Two
// roles that follow each other are friends.
class SocialHandlers {
 public:
  static constexpr int kNoSuchPlayer = 100;
  static constexpr int kNotFriends = 101;
  static constexpr int kNoGems = 3;
  static constexpr int kNoItem = 4;

  static SocketReply playerDetail(ZoneSocketCall& call);
  static SocketReply follow(Server& server, ZoneSocketCall& call);

  // The player row of `other` as `self` sees it (status 3 when they follow each other, else 2).
  static Json::Value playerRow(World& world, const PlayerState& self, std::int64_t other);
  // The rows of the role's friends.
  static Json::Value friendRows(World& world, const PlayerState& self);
  // The role's cards on main and support sites, each with the equipment it wears.
  static Json::Value lineup(const PlayerState& player);
};

}  // namespace devserver::zone
