#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace devserver_test {

// One plain TCP connection to the server, driven from the test's thread with a real-time limit on every wait:
// for peers that misbehave on purpose (silent, half a request, hand-made frames) and for keep-alive requests.
class RawConnection {
 public:
  struct HttpReply {
    unsigned status = 0;
    std::string body;
  };

  explicit RawConnection(std::uint16_t port);

  bool connected() const { return _connected; }
  std::uint16_t localPort() const;
  bool write(const std::string& bytes);
  void close();
  // The bytes up to and including `delimiter`; nothing on time-out or close.
  std::optional<std::string> readUntil(const std::string& delimiter,
                                       std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
  std::optional<std::string> readExactly(std::size_t n,
                                         std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
  // Whether the server ends the connection in time (what it still sends is read and dropped).
  bool waitClosed(std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
  // A request on this connection, kept alive; nothing when no whole reply comes back.
  std::optional<HttpReply> http(const std::string& method, const std::string& target, const std::string& body = "");

 private:
  // Reads more into _pending; false on close, error or time-out.
  bool readMore(std::chrono::steady_clock::time_point deadline);

  boost::asio::io_context _io;
  boost::asio::ip::tcp::socket _socket;
  std::string _pending;  // read, not yet taken
  bool _connected = false;
  bool _ended = false;
};

}  // namespace devserver_test
