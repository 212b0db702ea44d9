/*
 * Adds a token-guarded POST route that applies a recharge to a role and pushes the changed state
 * to that role. The checks run in order: token (403), form fields (400), then the role and row in
 * the world (404). Nothing is changed or pushed until the first two pass.
 */
#include "devserver/ControlRoutes.h"

#include "devserver/World.h"
#include "devserver/src/crypto/Digest.h"
#include "devserver/src/net/FormCodec.h"
#include "devserver/src/zone/ZoneNames.h"

#include <optional>

namespace devserver {

namespace {

// Eighteen digits at most, so stoll can't overflow; signs and blanks are refused.
std::optional<std::int64_t> idOf(const std::string& text) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoll(text);
}

}  // namespace

bool ControlRoutes::install(Server& server, const std::string& token) {
  if (token.empty() || !server.hasWorld()) return false;
  // The handler keeps this pointer, so the server must outlive the route; the token is copied.
  Server* s = &server;
  server.onRoute("POST", kRechargePath, [s, token](const RawCall& call) {
    auto given = call.header(kTokenHeader);
    if (!given || !crypto::Digest::sameText(*given, token)) return Reply::errorCode(403, "control token", 403);
    std::optional<std::int64_t> role, row;
    for (const auto& [name, value] : net::parseForm(call.body())) {
      // The first valid value wins: "role=x&role=7" gives 7.
      if (name == "role" && !role) role = idOf(value);
      if (name == "row" && !row) row = idOf(value);
    }
    if (!role || !row) return Reply::errorCode(400, "role and row expected", 400);
    std::optional<Json::Value> changed = s->run([&](World& w) { return w.recharge(*role, int(*row)); });
    if (!changed) return Reply::errorCode(404, "no such role or recharge row", 404);
    Json::Value push = *changed;
    push["reason"] = kRechargeReason;
    s->push(*role, zone::message::kRolePush, push);
    return Reply::errorCode(0, "");
  });
  return true;
}

}  // namespace devserver
