#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/net/HttpCall.h"

namespace engine {

// What a transport hands back for one request: a plain value, made on any thread.
struct HttpReply {
  int code = -1;  // the status; -1 when the transfer itself failed
  std::string errorText;
  std::vector<std::uint8_t> body;
  std::vector<std::string> headers;  // header lines as received, without line ends
};

// The outcome of an HttpCall as its callback sees it.
class HttpResult {
 public:
  HttpResult(HttpCall* call, HttpReply reply) : _call(call), _reply(std::move(reply)) {}

  // Completed with a 2xx status.
  bool succeeded() const { return _reply.code >= 200 && _reply.code < 300; }
  // The status; -1 when the transfer failed (lookup, connect, TLS, time-out, refused scheme, body over the cap, an
  // asked-for compressed body that does not decode or is cut short).
  int code() const { return _reply.code; }
  const std::string& errorText() const { return _reply.errorText; }
  const std::vector<std::uint8_t>& body() const { return _reply.body; }
  std::string bodyText() const { return std::string(_reply.body.begin(), _reply.body.end()); }
  const std::vector<std::string>& headers() const { return _reply.headers; }
  HttpCall* call() const { return _call.get(); }

 private:
  Retained<HttpCall> _call;
  HttpReply _reply;
};

}  // namespace engine
