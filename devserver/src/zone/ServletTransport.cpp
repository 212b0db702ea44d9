/*
 * Carries a servlet request from its path and form body to a handler and back to a JSON reply.
 * handle() resolves the target, decodes the body, picks the handler by name and type, and for zone
 * servlets other than login also binds the session, the player and a delta to the call. classify()
 * walks the same target and decode steps without running a handler, so the two must agree on what
 * counts as a known request. State changes travel in two deltas that are joined only after the
 * handler has answered.
 */
#include "devserver/src/zone/ServletTransport.h"

#include "devserver/ServletCall.h"
#include "devserver/src/net/FormCodec.h"
#include "devserver/src/net/ServerCore.h"
#include "devserver/src/rules/ActivityWindows.h"
#include "devserver/src/rules/DailyReset.h"
#include "devserver/src/world/Sessions.h"
#include "devserver/src/zone/ZoneNames.h"
#include "devserver/src/zone/ZoneService.h"

namespace devserver::zone {

namespace {

constexpr const char* kGatePrefix = "/gate/";
constexpr const char* kZonePrefix = "/zone/";
constexpr const char* kSessionQuery = "gsessionId";
constexpr int kBadRequest = 1;
constexpr int kLostSession = 5;

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::optional<int> zoneNumber(const std::string& text) {
  // At most nine digits, so the largest value, 999999999, fits an int and stoi cannot throw; signs
  // and spaces are refused too.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(text);
}

}  // namespace

std::optional<ServletTransport::Target> ServletTransport::target(const std::string& path) {
  Target t;
  if (startsWith(path, kGatePrefix)) {
    t.servlet = path.substr(std::string(kGatePrefix).size());
  } else if (startsWith(path, kZonePrefix)) {
    std::string rest = path.substr(std::string(kZonePrefix).size());
    std::size_t slash = rest.find('/');
    auto zone = zoneNumber(rest.substr(0, slash));
    // Without a second slash the whole rest was read as the number, so "/zone/3" parses as 3 and
    // is refused here. Zone 0 is refused as well, since it marks the gate.
    if (!zone || *zone <= 0 || slash == std::string::npos) return std::nullopt;
    t.zone = *zone;
    t.servlet = rest.substr(slash + 1);
  } else {
    return std::nullopt;
  }
  // The servlet must be a single path segment: "/zone/3/A/B" leaves "A/B" and is no target.
  if (t.servlet.empty() || t.servlet.find('/') != std::string::npos) return std::nullopt;
  return t;
}

ServletTransport::Body ServletTransport::decode(const std::string& body) const {
  Body b;
  for (auto& [name, value] : net::parseForm(body)) b.form.emplace(name, value);  // the first of a name wins
  auto data = b.form.find("data");
  // A body without "data" is well formed and keeps the empty object, so handlers can count on an
  // object either way.
  if (data == b.form.end()) return b;
  std::string why;
  auto parsed = _service.core().jsonText().parse(data->second, &why);
  if (parsed && parsed->isObject()) {
    b.data = std::move(*parsed);
  } else {
    b.wellFormed = false;
    // A bound it goes past is named, so the sender can tell it from a wrong shape.
    b.problem = why.empty() ? "data is not a JSON object" : "data " + why;
  }
  return b;
}

bool ServletTransport::knownTarget(const Target& t) const {
  // The gate has no zone record to look up, so only numbered zones are checked.
  if (t.zone != 0 && !_service.world().findZone(t.zone)) return false;
  return _service.servlets().knows(t.servlet);
}

bool ServletTransport::needsSession(const Target& t) { return t.zone != 0 && t.servlet != servlet::kPlatLoginServlet; }

net::CallKey ServletTransport::classify(const RawCall& call) const {
  net::CallKey key;
  key.body = call.body();
  auto t = target(call.path());
  key.key = t ? t->servlet : call.path();
  Body body = decode(call.body());
  key.json = body.data;
  const Json::Value& data = body.data;  // const: reading must not add the member to what the handler sees
  if (data.isObject() && data["type"].isInt()) key.bodyType = data["type"].asInt();
  if (auto id = call.query(kSessionQuery)) {
    World& world = _service.world();
    if (const auto* session = world.sessions().peek(*id, world.nowMs())) key.account = session->role;
  }
  // A malformed body is the sender's fault (code 1), not a route the server lacks.
  key.unhandled = !t || !knownTarget(*t) || (body.wellFormed && !_service.servlets().find(t->servlet, key.bodyType));
  return key;
}

Reply ServletTransport::handle(const RawCall& call) {
  auto t = target(call.path());
  if (!t || !knownTarget(*t)) return Reply::errorCode(404, "not found", 404);
  Body body = decode(call.body());
  if (!body.wellFormed) return reply(ServletReply::error(kBadRequest, body.problem), nullptr);
  std::optional<int> type;
  if (body.data["type"].isInt()) type = body.data["type"].asInt();
  const ServletHandler* found = _service.servlets().find(t->servlet, type);
  if (!found) return reply(ServletReply::error(kBadRequest, "unknown type"), nullptr);
  ServletHandler handler = *found;  // a copy: it may register its successor

  World& world = _service.world();
  ServletCall::Parts parts;
  parts.servlet = t->servlet;
  parts.zone = t->zone;
  parts.form = std::move(body.form);
  parts.data = std::move(body.data);
  // The reset of the day and the handler's work are recorded apart, so that a failed answer can
  // still send the first without the second.
  std::optional<Delta> delta, reset;
  if (needsSession(*t)) {
    auto id = call.query(kSessionQuery);
    world::ZoneSession* session = id ? world.sessions().use(*id, world.nowMs()) : nullptr;
    PlayerState* player = session ? world.player(session->role) : nullptr;
    // A session is good only for the zone it was opened in: an id from zone 1 used under
    // "/zone/2/" gets the same answer as an unknown id.
    if (!session || session->zone != t->zone || !player)
      return reply(ServletReply::error(kLostSession, "session lost"), nullptr);
    parts.session = session;
    parts.player = player;
    delta.emplace(*player, world.nowMs());
    rules::ActivityWindows::countSpending(world, t->zone, *delta);
    reset.emplace(*player, world.nowMs());
    rules::DailyReset::apply(world, *reset);
    // Points into the optional above, which outlives the handler call; gate and login calls get no
    // delta from here.
    parts.delta = &*delta;
  }
  ServletCall servletCall(call, std::move(parts), world, _service.server());
  ServletReply answer = handler(servletCall);

  // The day's reset reaches the client whatever the handler answered; the handler's changes only on success.
  if (reset && (answer.code == 0 || answer.withDelta)) reset->absorb(*delta);
  if (reset && !reset->empty()) world.markDirty(reset->state().roleId());
  _service.persistSoon();
  // Without a session there is no delta to merge, and the reply holds just the handler's members
  // and the error code.
  return reply(answer, reset ? &*reset : nullptr);
}

Reply ServletTransport::reply(const ServletReply& answer, const Delta* changes) {
  // Members that are not an object become an empty one, because the error code and the changes
  // need an object to be written into.
  Json::Value body = answer.members.isObject() ? answer.members : Json::Value(Json::objectValue);
  if (changes) changes->mergeInto(body);
  // Written after the merge, so the answer's code and text stand even if a change brought a member
  // of the same name.
  body["errorCode"]["code"] = answer.code;
  body["errorCode"]["desc"] = answer.desc;
  Reply r = Reply::json(body);
  r.gzipAllowed = answer.gzipAllowed;
  r.fault = answer.fault;
  return r;
}

}  // namespace devserver::zone
