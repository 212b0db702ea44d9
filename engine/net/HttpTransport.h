#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"

namespace engine {

// A copy of a call's request, safe to hand to a worker thread.
struct HttpRequestData {
  std::string url;
  HttpMethod method = HttpMethod::Get;
  std::vector<std::uint8_t> body;
  std::vector<std::string> headers;
  int connectSeconds = 10;
  int readSeconds = 10;
};

// Performs requests for HttpService: libcurl by default, a fake in tests.
class HttpTransport {
 public:
  // Called exactly once per request, on any thread, unless the transport is shut down first.
  using Done = std::function<void(HttpReply reply)>;

  virtual ~HttpTransport() = default;
  virtual void perform(HttpRequestData request, Done done) = 0;
  // Stops any worker; requests not finished yet are dropped without calling their Done.
  virtual void shutdown() {}
};

}  // namespace engine
