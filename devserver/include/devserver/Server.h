#pragma once

#include "devserver/Fault.h"
#include "devserver/Match.h"
#include "devserver/RawCall.h"
#include "devserver/Reply.h"
#include "devserver/RequestLog.h"
#include "devserver/ServerOptions.h"
#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"
#include "devserver/SocketCall.h"
#include "devserver/SocketReply.h"
#include "devserver/Types.h"
#include "devserver/World.h"

#include <json/value.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace devserver {

namespace net {
class ServerCore;
}
namespace zone {
class ZoneService;
}

using RawHandler = std::function<Reply(const RawCall&)>;
using SocketHandler = std::function<SocketReply(SocketCall&)>;
using ServletHandler = std::function<ServletReply(ServletCall&)>;

// The local game server: HTTP and WebSocket on 127.0.0.1, one thread for every connection, timer and handler.
// Handlers run on that thread; the other members may be called from any thread. Its owner stops it; the
// destructor stops it too. With a world (a data folder holding server.json, or ServerOptions::world) it is
// the game server: gate, zone servlets, the zone channel and the resource address, with the world's rules as
// the handlers; without one it serves files and the routes a test registers.
class Server {
 public:
  // The WebSocket channel's path.
  static constexpr const char* kSocketPath = "/socket";
  // onServlet body types: a body without an integer "type", and any body.
  static constexpr int kNoType = INT_MIN;
  static constexpr int kAny = INT_MIN + 1;

  // Throws std::runtime_error when the world does not load.
  explicit Server(ServerOptions options = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and starts the server thread; throws std::runtime_error when the port cannot be bound.
  void start();
  // Closes sockets (1001), cancels timers and held replies, joins within 2 s, writes the world's state; returns
  // the failures seen (handler exceptions, held-reply overflow, and in strict mode unhandled and looping
  // requests).
  std::vector<std::string> stop();
  bool running() const;

  std::uint16_t port() const;
  // "http://127.0.0.1:P"
  std::string baseUrl() const;

  // A route for one method and path; a path ending in "/*" covers everything below it. An exact path beats a
  // prefix, a longer prefix a shorter one, and a later registration the earlier.
  void onRoute(std::string method, std::string path, RawHandler handler);
  // The handler of one socket message type; later registrations win.
  void onSocket(std::string type, SocketHandler handler);
  // Serves the files of `dir` below `prefix` ("/img/"); names are indexed now and never joined from requests.
  void serveFiles(std::string prefix, const std::filesystem::path& dir);
  // The handler of a gate or zone servlet for one body "type" (or kNoType, kAny); the exact type wins over
  // kAny, a later registration over an earlier. Needs a world.
  void onServlet(std::string servlet, int bodyType, ServletHandler handler);

  FaultId fault(Match match, Fault fault);
  void clearFault(FaultId id);

  // A push {"type","data"} to the socket bound to the account; dropped when there is none.
  void push(AccountId account, std::string type, Json::Value data);
  void closeSocket(AccountId account, int code = 1000);
  // Ends the zone session of a role (its next request gets code 5). Needs a world.
  void expireSession(AccountId role);

  bool hasWorld() const;
  // Runs f(World&) on the server thread, waits, and returns its result; what f changed is written to the state
  // folder with the next flush. Throws std::logic_error without a world.
  template <class F>
  auto run(F&& f) {
    using Result = std::invoke_result_t<F&, World&>;
    if constexpr (std::is_void_v<Result>) {
      runInWorld([&](World& w) { f(w); });
    } else {
      std::optional<Result> result;
      runInWorld([&](World& w) { result.emplace(f(w)); });
      return std::move(*result);
    }
  }

  RequestLog& log();

 private:
  void runInWorld(const std::function<void(World&)>& f);

  std::unique_ptr<net::ServerCore> _core;
  // Used by the core's thread; the destructor stops the core before it goes.
  std::unique_ptr<zone::ZoneService> _zone;
};

}  // namespace devserver
