#pragma once

#include "devserver/Server.h"
#include "devserver/SocketReply.h"
#include "devserver/src/rules/SocialRules.h"
#include "devserver/src/zone/ZoneSocketCall.h"

#include <json/value.h>

#include <memory>

namespace devserver::zone {

class ZoneService;

// The social channel messages: the sync of relations, counters and waiting messages on every channel open and
// their acknowledgement; follows, unfollows and declined requests, each heard by the other side (a push when
// its socket is open, else its next sync); friendly fights; another player's lineup (free for a friend, else for
// gems or one observing item), name and level; the player search; private messages between friends.
class SocialHandlers {
 public:
  static constexpr int kNoGems = 3;
  static constexpr int kNoItem = 4;
  static constexpr std::size_t kMaxNameBytes = 64;
  static constexpr int kMaxSearchRows = 20;
  static constexpr std::size_t kMaxMessageBytes = 300;

  SocialHandlers(Server& server, World& world) : _server(server), _rules(world) {}
  // Routes every social message to one handler set over the service's world.
  static void install(ZoneService& service);

  SocketReply sync(ZoneSocketCall& call);
  SocketReply delivered(ZoneSocketCall& call);
  SocketReply follow(ZoneSocketCall& call);
  SocketReply unfollow(ZoneSocketCall& call);
  SocketReply unfan(ZoneSocketCall& call);
  SocketReply fight(ZoneSocketCall& call);
  SocketReply playerDetail(ZoneSocketCall& call);
  SocketReply roleInfo(ZoneSocketCall& call);
  SocketReply search(ZoneSocketCall& call);
  SocketReply sendMessage(ZoneSocketCall& call);

  // The role's cards on main sites (by site), then on support sites, each with the equipment it wears.
  static Json::Value lineup(const PlayerState& player);

 private:
  // The other role the request names ("player_id"); null when there is none (or it is the caller).
  PlayerState* target(ZoneSocketCall& call);
  // Tells the role of a new message: pushed now when its socket is open; the queue keeps it for the next sync.
  void tell(PlayerState& to, const Json::Value& message);
  void pushVersion(PlayerState& to, const char* type);

  Server& _server;
  rules::SocialRules _rules;
};

}  // namespace devserver::zone
