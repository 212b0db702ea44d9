#pragma once

#include "devserver/Delta.h"
#include "devserver/PlayerState.h"
#include "devserver/SocketCall.h"
#include "devserver/SocketReply.h"
#include "devserver/World.h"
#include "devserver/src/world/Sessions.h"

#include <functional>

namespace devserver::zone {

// A channel message of an initialised socket, with its session, the role's state and the delta whose
// recorded changes go into the reply's data.
struct ZoneSocketCall {
  SocketCall& call;
  World& world;
  world::ZoneSession& session;
  PlayerState& player;
  Delta& delta;
};

using ZoneSocketHandler = std::function<SocketReply(ZoneSocketCall&)>;

}  // namespace devserver::zone
