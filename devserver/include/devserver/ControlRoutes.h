#pragma once

#include "devserver/Server.h"

#include <string>

namespace devserver {

// The control routes the demo's stand-ins call, as a channel's own server would call a game server:
// `POST /_dev/recharge` with the form "role=<role id>&row=<recharge row>" credits a paid recharge
// (World::recharge) and pushes the change to the role as "CSN_Role" reason 1. Each request must carry the
// control token in the header "X-Control-Token" (compared in constant time): 403 without it, 400 for a bad
// form, 404 for an unknown role or row. The token comes from the caller's configuration; an empty one installs
// nothing. Needs a world.
class ControlRoutes {
 public:
  static constexpr const char* kTokenHeader = "X-Control-Token";
  static constexpr const char* kRechargePath = "/_dev/recharge";
  static constexpr int kRechargeReason = 1;

  // False (nothing installed) for an empty token or a server without a world.
  static bool install(Server& server, const std::string& token);
};

}  // namespace devserver
