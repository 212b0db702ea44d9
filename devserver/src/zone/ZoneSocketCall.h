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

  // A member of the request's data; null when the data is not an object.
  const Json::Value& arg(const char* key) const {
    static const Json::Value null;
    return call.data().isObject() ? call.data()[key] : null;
  }
};

using ZoneSocketHandler = std::function<SocketReply(ZoneSocketCall&)>;

}  // namespace devserver::zone
