#pragma once

#include "devserver/ServerOptions.h"
#include "tests/devserver/HttpProbe.h"
#include "tests/devserver/SocketProbe.h"
#include "tests/support/LoopbackServer.h"

#include <json/value.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace devserver_test {

// A server clock a test moves by hand; starts at 2014-03-01 10:00 UTC.
struct ManualClock {
  static constexpr std::int64_t kStart = 1393668000000;
  static constexpr std::int64_t kDay = 24 * 3600 * 1000;
  std::shared_ptr<std::atomic<std::int64_t>> ms = std::make_shared<std::atomic<std::int64_t>>(kStart);

  void advance(std::int64_t by) { *ms += by; }
  void set(std::int64_t to) { *ms = to; }
  std::int64_t now() const { return ms->load(); }
  // Options of the world fixture on this clock.
  devserver::ServerOptions options(const std::string& fixture = "world") const;
};

// Options of the demo world of devserver/data, on the real clock.
devserver::ServerOptions demoWorldOptions();

// A plain client of the gate and one zone's servlets (no engine): form bodies as the game sends them.
class ZoneClient {
 public:
  explicit ZoneClient(testing_support::LoopbackServer& server, int zone = 1) : _server(server), _zone(zone) {}

  std::string zoneUrl(const std::string& servlet) const;
  // The gate's reply to a body.
  Json::Value gate(const std::string& body = "chartName=server_list");
  // PlatLoginServlet with the form; on codes 0 and 16 the session and role are kept.
  Json::Value login(const std::string& form);
  Json::Value login(const std::string& uid, const std::string& token) {
    return login("uid=" + uid + "&token=" + token);
  }
  // A zone servlet with the kept session; `body` as sent ("data={...}" or empty).
  Json::Value post(const std::string& servlet, const std::string& body);
  Json::Value get(const std::string& servlet);
  // The reply's errorCode code; -1 when the reply is not JSON.
  static int code(const Json::Value& reply);
  static std::optional<Json::Value> parse(const std::string& text);

  std::string session;
  std::int64_t role = 0;

 private:
  testing_support::LoopbackServer& _server;
  int _zone;
};

// A zone channel socket for one session.
class ZoneSocket {
 public:
  ZoneSocket(testing_support::LoopbackServer& server) : probe(server.port()) {}

  // CSQ_Init with the session; the reply.
  Json::Value init(const std::string& session, std::int64_t id = 1);
  // Sends a request and waits for the frame answering its id; null on time-out.
  Json::Value request(const std::string& type, std::int64_t id, const Json::Value& data = Json::Value());
  // The next frame of a type, skipping others; null when none comes.
  Json::Value pushOf(const char* type);

  SocketProbe probe;
};

}  // namespace devserver_test
