#pragma once

#include <curl/curl.h>

#include <poll.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/net/CurlHandle.h"
#include "engine/net/HttpTransport.h"

namespace engine {

// The libcurl transport: a multi handle driven by its socket interface, so transfers run side by side and finish
// in completion order. The caller's thread starts a transfer itself (on a kept connection the request leaves at
// once); one worker thread waits on the sockets and carries the transfers on from there.
class CurlTransport : public HttpTransport {
 public:
  // Bodies past this many bytes (after decoding) fail the transfer.
  static constexpr std::size_t kMaxBodyBytes = 32u * 1024 * 1024;
  // Finished handles kept for the next transfers; making one costs more than the rest of a request.
  static constexpr std::size_t kIdleHandles = 4;

  CurlTransport();
  ~CurlTransport() override;

  void perform(HttpRequestData request, Done done) override;
  void shutdown() override;

 private:
  struct Transfer;
  struct Finished {
    Done done;
    HttpReply reply;
    std::unique_ptr<Transfer> transfer;  // still in the multi handle until released
  };
  using Deadline = std::chrono::steady_clock::time_point;

  void run();
  // The multi handle's work for one ready socket (or CURL_SOCKET_TIMEOUT); with _mutex held.
  void act(curl_socket_t socket, int events);
  // Takes out the transfers that ended; with _mutex held. Their Done runs after the lock is let go, and only
  // then are they released: the answer goes on its way before libcurl's clean-up.
  void collect(std::vector<Finished>& finished);
  // Runs each Done, then takes the lock to remove the transfers from the multi handle and keep their handles.
  void finish(std::vector<Finished>& finished);
  // The transfer's outcome from libcurl's code.
  static HttpReply outcomeOf(Transfer& transfer, CURLcode code);
  // Rebuilds the worker's poll set from the sockets libcurl asked for; with _mutex held. The milliseconds to
  // the next time-out, or -1.
  int pollSet(std::vector<pollfd>& fds) const;
  void wake();
  std::unique_ptr<CurlHandle> takeHandle();
  // With _mutex held.
  void giveBack(std::unique_ptr<CurlHandle> handle);
  static int onSocket(CURL* easy, curl_socket_t socket, int what, void* user, void* socketData);
  static int onTimer(CURLM* multi, long timeoutMs, void* user);

  CURLM* _multi = nullptr;
  int _wakeRead = -1;
  int _wakeWrite = -1;
  std::mutex _mutex;                               // guards the multi handle and everything below
  std::map<curl_socket_t, short> _sockets;         // the poll events libcurl wants per socket
  std::optional<Deadline> _deadline;               // libcurl's next time-out
  std::deque<std::unique_ptr<Transfer>> _running;  // added to the multi handle
  std::vector<std::unique_ptr<CurlHandle>> _idle;
  bool _stop = false;
  std::thread _worker;
};

}  // namespace engine
