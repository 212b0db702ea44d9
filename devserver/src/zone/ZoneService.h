#pragma once

#include "devserver/Server.h"
#include "devserver/World.h"
#include "devserver/src/zone/ServletTable.h"
#include "devserver/src/zone/ServletTransport.h"
#include "devserver/src/zone/ZoneChannel.h"
#include "devserver/src/zone/ZoneSocketCall.h"

#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace devserver::net {
class ServerCore;
}

namespace devserver::zone {

// The game server on top of the core: owns the world, routes the gate, the zone servlets, the zone channel and
// the resource address to the world's handlers, and writes the state folder at most once a second.
class ZoneService {
 public:
  ZoneService(Server& server, net::ServerCore& core, std::unique_ptr<World> world);
  ~ZoneService();

  World& world() { return *_world; }
  Server& server() { return _server; }
  net::ServerCore& core() { return _core; }
  ServletTable& servlets() { return _servlets; }

  void onServlet(const std::string& servlet, int bodyType, ServletHandler handler);
  void onZoneSocket(const std::string& type, ZoneSocketHandler handler);
  // The address the gate lists for a zone and a zone login routes to.
  std::string zoneAddress(const Zone& zone) const;
  // Ends a role's session and drops its socket's binding.
  void expireSession(std::int64_t role);

  // Journals what changed, then writes it now when the last write is a second old, else a second after it.
  void persistSoon();
  // Cancels the pending write (the server is stopping).
  void shutdown();
  // Writes what changed; after the server thread has ended.
  void flush();

 private:
  void installRoutes();

  Server& _server;
  net::ServerCore& _core;
  std::unique_ptr<World> _world;
  ServletTable _servlets;
  ServletTransport _transport;
  ZoneChannel _channel;
  boost::asio::steady_timer _flushTimer;
  bool _flushPending = false;
  std::chrono::steady_clock::time_point _lastFlush{};
};

}  // namespace devserver::zone
