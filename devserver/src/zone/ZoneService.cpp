/*
 * Connects the core's HTTP routes and socket hooks to the world and decides when the world is
 * written. Servlet calls go through the transport, while socket messages pass the channel's gate
 * and then a wrapped handler. After a handled message persistSoon journals at once and limits full
 * writes with one timer on the core's io context. The hooks and routes capture this, so the
 * service must outlive their use by the core.
 */
#include "devserver/src/zone/ZoneService.h"

#include "devserver/src/net/ServerCore.h"
#include "devserver/src/net/SocketSession.h"
#include "devserver/src/resource/ResourceRoutes.h"
#include "devserver/src/world/Sessions.h"
#include "devserver/src/zone/DefaultRoutes.h"
#include "devserver/src/zone/ZoneNames.h"

#include <utility>

namespace devserver::zone {

namespace {

constexpr std::chrono::seconds kFlushInterval{1};
constexpr const char* kGateServlet = "/gate/GetResourceServlet";
constexpr const char* kZoneServlets = "/zone/*";

}  // namespace

ZoneService::ZoneService(Server& server, net::ServerCore& core, std::unique_ptr<World> world)
    : _server(server),
      _core(core),
      _world(std::move(world)),
      _transport(*this),
      _channel(*this),
      _flushTimer(core.io()) {
  installRoutes();
  installDefaultRoutes(*this);
}

ZoneService::~ZoneService() = default;

void ZoneService::installRoutes() {
  _core.setSocketGate([this](const std::string& type, SocketId socket) { return _channel.gate(type, socket); });
  _core.setSocketEnded([this](SocketId socket) { _channel.ended(socket); });
  _core.setShutdownHook([this] { shutdown(); });

  // The gate and zone routes share one transport and differ only in the body size they accept.
  auto servletRoute = [this](std::size_t bodyLimit) {
    net::HttpRoute route;
    route.channel = Channel::Servlet;
    route.bodyLimit = bodyLimit;
    route.handler = [this](const RawCall& call) { return _transport.handle(call); };
    route.classify = [this](const RawCall& call) { return _transport.classify(call); };
    return route;
  };
  _core.routes().add("POST", kGateServlet, servletRoute(_core.limits().gateBody));
  for (const char* method : {"POST", "GET"})
    _core.routes().add(method, kZoneServlets, servletRoute(_core.limits().servletBody));
  resource::ResourceRoutes::install(_core, *_world);
  // Registered directly, not through onZoneSocket: the wrapper demands a bound session, which init
  // is only about to create.
  _core.socketHandlers()[message::kInit] = [this](SocketCall& call) { return _channel.init(call); };
}

void ZoneService::onServlet(const std::string& servlet, int bodyType, ServletHandler handler) {
  _servlets.add(servlet, bodyType, std::move(handler));
}

void ZoneService::onZoneSocket(const std::string& type, ZoneSocketHandler handler) {
  _core.socketHandlers()[type] = _channel.wrap(std::move(handler));
}

std::string ZoneService::zoneAddress(const Zone& zone) const {
  // A configured address wins; otherwise zone 3 gets the server's base URL followed by /zone/3.
  if (!zone.address.empty()) return zone.address;
  return _server.baseUrl() + "/zone/" + std::to_string(zone.id);
}

void ZoneService::expireSession(std::int64_t role) { _world->sessions().expireRole(role); }

void ZoneService::persistSoon() {
  // The reply goes out after this: what it answers is in the journal by then.
  _world->journal();
  // A pending timer will also write the changes made meanwhile, so a second one is not needed.
  if (!_world->dirty() || _flushPending) return;
  auto now = std::chrono::steady_clock::now();
  if (now - _lastFlush >= kFlushInterval) {
    _world->flush();
    _lastFlush = now;
    return;
  }
  _flushPending = true;
  // Counted from the last write, not from now: with a write at 10.0 s and a change at 10.4 s, the
  // timer fires at 11.0 s.
  _flushTimer.expires_at(_lastFlush + kFlushInterval);
  _flushTimer.async_wait([this](const boost::system::error_code& ec) {
    _flushPending = false;
    // A cancelled wait arrives here with an error and must not write.
    if (ec) return;
    _world->flush();
    _lastFlush = std::chrono::steady_clock::now();
  });
}

void ZoneService::shutdown() {
  _flushTimer.cancel();
  _flushPending = false;
}

void ZoneService::flush() { _world->flush(); }

}  // namespace devserver::zone
