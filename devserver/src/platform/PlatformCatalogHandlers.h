#pragma once

#include "devserver/PlatformCall.h"
#include "devserver/src/platform/PlatformState.h"

namespace devserver::platform {

// The game's catalogue requests: game data and route, game, server and product lists, and orders.
class PlatformCatalogHandlers {
 public:
  // The game data the server starts with, its addresses under the base URL.
  static Json::Value defaultGameData(const std::string& baseUrl);

  static PlatformReply gameData(PlatformState& state, const PlatformCall& call);
  static PlatformReply gameRoute(PlatformState& state, const PlatformCall& call);
  static PlatformReply gameList(PlatformState& state, const PlatformCall& call);
  static PlatformReply gameServers(PlatformState& state, const PlatformCall& call);
  static PlatformReply gameProducts(PlatformState& state, const PlatformCall& call);
  static PlatformReply createOrder(PlatformState& state, const PlatformCall& call);
  // Pay and cancel: signed, answered with no data.
  static PlatformReply signedOrder(PlatformState& state, const PlatformCall& call);
};

}  // namespace devserver::platform
