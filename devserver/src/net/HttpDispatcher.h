#pragma once

#include "devserver/Fault.h"
#include "devserver/LogEntry.h"
#include "devserver/RawCall.h"
#include "devserver/Reply.h"
#include "devserver/src/net/HttpRoutes.h"

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace devserver::net {

class ServerCore;

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

// What a session does with a request.
struct HttpOutcome {
  enum class Action { Reply, Drop, HalfBodyClose, Hold, Trickle, Upgrade };
  Action action = Action::Reply;
  HttpResponse response;
  std::chrono::milliseconds delay{0};  // Reply and Upgrade: held this long first; Trickle: between body pieces
  std::size_t pieceBytes = 0;          // Trickle: body bytes per piece
  bool held = false;                   // counts against the held-reply bound until released
};

// Turns an HTTP request into its outcome: routing, the log, the loop guard, faults, handler and gzip.
class HttpDispatcher {
 public:
  explicit HttpDispatcher(ServerCore& core) : _core(core) {}

  // The body cap of the route the request goes to.
  std::size_t bodyLimit(const std::string& method, const std::string& target) const;
  // `peerPort` tells callers without a session apart: each connection has its own request-loop budget.
  HttpOutcome dispatch(const HttpRequest& request, std::uint16_t peerPort);
  // A request refused before parsing (400 not HTTP, 413, 431, 503 too many connections); it is logged.
  HttpOutcome refuse(int status, const std::string& method, const std::string& target, unsigned version);
  // The 503 of a connection over every bound, as the bytes to send, logged like the other refusals.
  std::string refuseInPassing();

 private:
  HttpOutcome upgrade(const HttpRequest& request, const RawCall& call);
  Reply runHandler(const HttpRoute& route, const RawCall& call);
  HttpOutcome shape(const Reply& reply, const std::optional<Fault>& fault, const HttpRoute* route, const RawCall& call,
                    const HttpRequest& request, LogEntry& entry);
  HttpResponse build(const Reply& given, const HttpRequest& request);
  bool wantsGzip(const Reply& reply, const HttpRequest& request) const;

  ServerCore& _core;
};

}  // namespace devserver::net
