/*
 * Ties each socket to a zone session and runs the handlers of bound sockets. The gate answers
 * messages of unbound sockets, init stores the session id for the socket, and run looks that
 * session up again on each message, so one that has ended since is answered with error 5. Both
 * maps are keyed by socket, and ended has to clear them when a connection goes.
 */
#include "devserver/src/zone/ZoneChannel.h"

#include "devserver/src/net/ServerCore.h"
#include "devserver/src/net/SocketSession.h"
#include "devserver/src/rules/ActivityWindows.h"
#include "devserver/src/rules/DailyReset.h"
#include "devserver/src/world/Sessions.h"
#include "devserver/src/zone/ZoneNames.h"
#include "devserver/src/zone/ZoneService.h"

#include <utility>

namespace devserver::zone {

namespace {

constexpr int kLostSession = 5;
constexpr int kRefusalsBeforeClose = 3;
constexpr int kClosePolicy = 1008;
constexpr int kCloseReplaced = 1000;

}  // namespace

std::optional<SocketReply> ZoneChannel::gate(const std::string& type, SocketId socket) {
  // Init passes even on a bound socket, which may thus init again and take another session.
  if (type == message::kInit || _sessionOf.count(socket)) return std::nullopt;
  SocketReply refused = SocketReply::failure(kLostSession, "init first");
  // The count goes up before the comparison: refusals 1 and 2 leave the socket open, and at the
  // third 3 >= 3 sets the close code.
  if (++_refused[socket] >= kRefusalsBeforeClose) refused.closeAfter = kClosePolicy;
  return refused;
}

void ZoneChannel::ended(SocketId socket) {
  _sessionOf.erase(socket);
  _refused.erase(socket);
}

SocketReply ZoneChannel::init(SocketCall& call) {
  World& world = _service.world();
  const Json::Value& request = call.data();
  // The id may come as a member of an object or as the bare data; any value that is not a string
  // ends as a lost session.
  const Json::Value& id = request.isObject() ? request["session_id"] : request;
  world::ZoneSession* session = id.isString() ? world.sessions().use(id.asString(), world.nowMs()) : nullptr;
  if (!session || !world.player(session->role)) return SocketReply::failure(kLostSession, "session lost");
  // One live socket per session: the older one goes.
  for (auto it = _sessionOf.begin(); it != _sessionOf.end();) {
    if (it->second == session->id && it->first != call.socket()) {
      // The role's current socket is closed only when it is the one being replaced, but the stale
      // binding goes either way.
      if (auto older = _service.core().socketOf(session->role); older && older->id() == it->first) {
        older->close(kCloseReplaced);
      }
      it = _sessionOf.erase(it);
    } else {
      ++it;
    }
  }
  _sessionOf[call.socket()] = session->id;
  call.bindAccount(session->role);
  Json::Value data(Json::objectValue);
  data["server_time"] = Json::Int64(world.nowMs());
  data["player_id"] = Json::Int64(session->role);
  return SocketReply::ok(data);
}

SocketHandler ZoneChannel::wrap(ZoneSocketHandler handler) {
  return [this, handler = std::move(handler)](SocketCall& call) { return run(handler, call); };
}

SocketReply ZoneChannel::run(const ZoneSocketHandler& handler, SocketCall& call) {
  World& world = _service.world();
  auto bound = _sessionOf.find(call.socket());
  world::ZoneSession* session =
      bound == _sessionOf.end() ? nullptr : world.sessions().use(bound->second, world.nowMs());
  PlayerState* player = session ? world.player(session->role) : nullptr;
  if (!player) return SocketReply::failure(kLostSession, "session lost");
  // The daily reset is recorded in a delta of its own, so it is still reported and saved when the
  // handler fails and its delta is left out.
  Delta reset(*player, world.nowMs());
  rules::DailyReset::apply(world, reset);
  Delta delta(*player, world.nowMs());
  rules::ActivityWindows::countSpending(world, session->zone, delta);
  ZoneSocketCall zoneCall{call, world, *session, *player, delta};
  SocketReply reply = handler(zoneCall);
  // As on the servlets: the reset always, the handler's changes on success.
  if (reply.error == 0) reset.absorb(delta);
  if (!reset.empty()) {
    world.markDirty(player->roleId());
    if (reply.data.isObject()) reset.mergeInto(reply.data);
  }
  _service.persistSoon();
  return reply;
}

}  // namespace devserver::zone
