#pragma once

#include <curl/curl.h>

#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/HttpTransport.h"

namespace engine {

// The libcurl transport: one worker thread driving a multi handle, so transfers run side by side and finish
// in completion order.
class CurlTransport : public HttpTransport {
 public:
  // Bodies past this many bytes (after decoding) fail the transfer.
  static constexpr std::size_t kMaxBodyBytes = 32u * 1024 * 1024;

  CurlTransport();
  ~CurlTransport() override;

  void perform(HttpRequestData request, Done done) override;
  void shutdown() override;

 private:
  struct Transfer;

  void run();
  void adopt(std::unique_ptr<Transfer> transfer);
  void finish(CURL* handle, CURLcode code);

  CURLM* _multi = nullptr;
  std::mutex _mutex;
  std::deque<std::unique_ptr<Transfer>> _incoming;  // guarded by _mutex
  bool _stop = false;                               // guarded by _mutex
  std::thread _worker;
  std::deque<std::unique_ptr<Transfer>> _running;  // worker only
};

}  // namespace engine
