#pragma once

#include "devserver/Server.h"

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace fuzzing {

// The local server with the demo world, started in this process on a loopback port, for the targets that
// send the server its own inputs over real sockets (so the server's own parsing, limits and handlers run).
// Quiet about repeats: the request-loop guard is opened wide and unhandled requests are no failures.
class DevserverPeer {
 public:
  // One HTTP answer; status 0 when the exchange failed at the transport.
  struct Answer {
    int status = 0;
    std::string body;
  };

  // Started on first use, stopped at exit.
  static DevserverPeer& shared();

  devserver::Server& server() { return *_server; }
  std::uint16_t port() const { return _server->port(); }
  // A zone session of the demo role; a fresh one after relogin().
  const std::string& session() const { return _session; }
  // Logs the demo role in again (an input may have logged it in elsewhere, ending the session).
  void relogin();

  // One request over the kept connection; a connection the server closed is opened again.
  Answer send(const std::string& method, const std::string& target, const std::string& body);

  ~DevserverPeer();

 private:
  DevserverPeer();
  std::optional<Answer> exchange(const std::string& method, const std::string& target, const std::string& body);

  std::unique_ptr<devserver::Server> _server;
  boost::asio::io_context _io;
  std::optional<boost::beast::tcp_stream> _stream;
  std::string _session;
};

// For LLVMFuzzerInitialize: adds -detect_leaks=0 to the fuzzer's flags. The server keeps every request in its
// log, so each input allocates more than it frees and libFuzzer would scan the whole heap after each one;
// leaks are still looked for when the process ends.
void keepServerState(int* argc, char*** argv);

// True when the text is a JSON object; its parsed value in `out`.
bool jsonObject(const std::string& text, Json::Value& out);

}  // namespace fuzzing
