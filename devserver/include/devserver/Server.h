#pragma once

#include "devserver/Fault.h"
#include "devserver/Match.h"
#include "devserver/RawCall.h"
#include "devserver/Reply.h"
#include "devserver/RequestLog.h"
#include "devserver/ServerOptions.h"
#include "devserver/SocketCall.h"
#include "devserver/SocketReply.h"
#include "devserver/Types.h"

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

namespace net {
class ServerCore;
}

using RawHandler = std::function<Reply(const RawCall&)>;
using SocketHandler = std::function<SocketReply(SocketCall&)>;

// The local game server: HTTP and WebSocket on 127.0.0.1, one thread for every connection, timer and handler.
// Handlers run on that thread; the other members may be called from any thread. Its owner stops it; the
// destructor stops it too.
class Server {
 public:
  // The WebSocket channel's path.
  static constexpr const char* kSocketPath = "/socket";

  explicit Server(ServerOptions options = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and starts the server thread; throws std::runtime_error when the port cannot be bound.
  void start();
  // Closes sockets (1001), cancels timers and held replies, joins within 2 s; returns the failures seen
  // (handler exceptions, held-reply overflow, and in strict mode unhandled and looping requests).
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

  FaultId fault(Match match, Fault fault);
  void clearFault(FaultId id);

  // A push {"type","data"} to the socket bound to the account; dropped when there is none.
  void push(AccountId account, std::string type, Json::Value data);
  void closeSocket(AccountId account, int code = 1000);

  RequestLog& log();

 private:
  std::unique_ptr<net::ServerCore> _core;
};

}  // namespace devserver
