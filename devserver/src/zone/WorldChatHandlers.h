#pragma once

#include "devserver/Server.h"
#include "devserver/SocketReply.h"
#include "devserver/World.h"
#include "devserver/src/zone/ZoneSocketCall.h"

#include <json/value.h>

#include <deque>
#include <map>

namespace devserver::zone {

class ZoneService;

// The zone's public chat: the newest lines of each zone in a ring held in memory (the demo world's lines of
// rules/social.json "worldLines": [{"role", "message"}] open it), a line sent for the zone's chat item and
// pushed to the zone's other connected roles.
class WorldChatHandlers {
 public:
  static constexpr std::size_t kRing = 200;
  static constexpr int kPage = 50;
  static constexpr std::size_t kMaxLineBytes = 300;
  static constexpr int kNoChatItem = 253;
  static constexpr std::int64_t kSeedSpacingMs = 60000;

  WorldChatHandlers(Server& server, World& world) : _server(server), _world(world) {}
  static void install(ZoneService& service);

  // The lines newer than "date" (all when absent), at most a page, newest first.
  SocketReply enter(ZoneSocketCall& call);
  SocketReply send(ZoneSocketCall& call);
  SocketReply leave(ZoneSocketCall& call);

  const std::deque<Json::Value>& lines(int zone);

 private:
  Server& _server;
  World& _world;
  std::map<int, std::deque<Json::Value>> _rings;  // oldest first
};

}  // namespace devserver::zone
