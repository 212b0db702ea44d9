#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace testing_support {

// A misbehaving TCP peer on an ephemeral loopback port, for the clients' fault tests: each connection it
// accepts is handed, one at a time, to the test's script on the peer's own thread. The script's reads and
// writes look blocking; each ends at the peer's time limit or as soon as the peer is being destroyed.
class LoopbackPeer {
 public:
  // One accepted connection as the script sees it.
  class Connection {
   public:
    virtual ~Connection() = default;
    // The bytes up to and including `end` (an HTTP head: "\r\n\r\n"); "" when the client closed or time ran out.
    virtual std::string readUntil(const std::string& end) = 0;
    // Exactly n bytes; "" when they did not all come.
    virtual std::string readExactly(std::size_t n) = 0;
    virtual bool write(const std::string& bytes) = 0;
    // Keeps the connection open, answering nothing, until the peer is being destroyed or time runs out.
    virtual void hold() = 0;
    virtual void close() = 0;

    // The server side of the WebSocket opening handshake; false when the request is not an upgrade.
    bool acceptWebSocket();
    // Reads one client frame (masked, payload under 64 KiB) and hands back its opcode and unmasked payload.
    bool readFrame(int* opcode, std::string* payload);
  };
  using Script = std::function<void(Connection& connection)>;

  explicit LoopbackPeer(Script script, std::chrono::milliseconds limit = std::chrono::seconds(30));
  ~LoopbackPeer();
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  std::uint16_t port() const { return _port; }
  // "http://127.0.0.1:P" + path
  std::string url(const std::string& path) const;
  // "ws://127.0.0.1:P" + path
  std::string wsUrl(const std::string& path) const;
  // Connections whose script has ended. Any thread.
  int finished() const { return _finished.load(); }

  // A server frame as it goes on the wire: final, unmasked unless `mask`, `rsv` in the reserved bits (0-7).
  static std::string frame(int opcode, const std::string& payload, bool mask = false, int rsv = 0);
  // The payload of a close frame: the code, then the reason.
  static std::string closePayload(int code, const std::string& reason = {});

  // The io_context and the waits of the peer's thread; its connections reach it too.
  struct Impl;

 private:
  std::unique_ptr<Impl> _impl;
  std::uint16_t _port = 0;
  std::atomic<int> _finished{0};
  std::thread _worker;
};

}  // namespace testing_support
