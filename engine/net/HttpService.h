#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/base/RefCounted.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpTransport.h"

namespace engine {

// The shared HTTP client: sends calls through its transport (libcurl on one worker) and runs each callback on
// the main thread from the frame step. Main thread only.
class HttpService {
 public:
  static HttpService& shared();

  // Connecting may take connectSeconds; the whole transfer connectSeconds + readSeconds.
  void setTimeouts(int connectSeconds, int readSeconds);
  int connectTimeout() const { return _connectSeconds; }
  int readTimeout() const { return _readSeconds; }

  // Retains the call and its target until the callback has run.
  void send(HttpCall* call);
  std::size_t inFlightCount() const { return _inFlight.size(); }

  // Replaces the transport; calls still in flight on the old one are dropped.
  void setTransport(std::unique_ptr<HttpTransport> transport);
  // Answers every call now in flight at once as a failed transfer ("cancelled"); their callbacks run inside.
  void cancelAll();

 private:
  struct InFlight {
    Retained<HttpCall> call;
    Retained<RefCounted> target;
  };

  HttpService();
  HttpTransport& transport();
  void deliver(std::uint64_t id, HttpReply reply);
  void shutdown();

  int _connectSeconds = 10;
  int _readSeconds = 10;
  std::unique_ptr<HttpTransport> _transport;
  std::map<std::uint64_t, InFlight> _inFlight;
  std::uint64_t _nextId = 1;
};

}  // namespace engine
