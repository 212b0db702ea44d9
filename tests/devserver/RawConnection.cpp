/*
 * Gives each asynchronous socket operation a deadline while the caller sees a plain blocking call.
 * An operation is started with a handler that sets `done`, then runUntil drives the io_context
 * until that flag is set or time is up. Received bytes gather in _pending, from which the readers
 * take what they need and leave the rest for the next call; http builds a request and reply
 * exchange on top of them.
 */
#include "tests/devserver/RawConnection.h"

#include <boost/asio/write.hpp>

#include <array>
#include <cstdlib>

namespace devserver_test {

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

namespace {

// Bounds connecting and writing, which take no limit from the caller.
constexpr std::chrono::milliseconds kLimit{5000};

// Runs the io_context until `done` or the deadline; an operation still under way is cancelled and finished.
template <class Socket>
void runUntil(asio::io_context& io, Socket& socket, const bool& done, Clock::time_point deadline) {
  // An io_context that has run out of work stays stopped, and without the restart the next run
  // would return at once.
  io.restart();
  while (!done && Clock::now() < deadline) {
    io.run_one_until(deadline);
  }
  if (!done) {
    boost::system::error_code ec;
    // The pending handler refers to the caller's local variables. Cancelling and then running it
    // to its end here keeps it from firing after those are gone.
    socket.cancel(ec);
    io.restart();
    io.run();
  }
}

}  // namespace

RawConnection::RawConnection(std::uint16_t port) : _socket(_io) {
  bool done = false;
  _socket.async_connect({asio::ip::make_address("127.0.0.1"), port}, [&](const boost::system::error_code& ec) {
    _connected = !ec;
    done = true;
  });
  runUntil(_io, _socket, done, Clock::now() + kLimit);
}

std::uint16_t RawConnection::localPort() const {
  boost::system::error_code ec;
  // On an error, such as a closed socket, the endpoint is a default one and the port 0.
  return _socket.local_endpoint(ec).port();
}

bool RawConnection::write(const std::string& bytes) {
  bool done = false;
  bool ok = false;
  asio::async_write(_socket, asio::buffer(bytes), [&](const boost::system::error_code& ec, std::size_t) {
    ok = !ec;
    done = true;
  });
  runUntil(_io, _socket, done, Clock::now() + kLimit);
  return ok;
}

void RawConnection::close() {
  boost::system::error_code ec;
  _socket.close(ec);
  // Stops further reads, but bytes already in _pending can still be taken.
  _ended = true;
}

bool RawConnection::readMore(Clock::time_point deadline) {
  if (_ended) return false;
  std::array<char, 4096> chunk{};
  bool done = false;
  std::size_t got = 0;
  _socket.async_read_some(asio::buffer(chunk), [&](const boost::system::error_code& ec, std::size_t n) {
    // An aborted read means that the deadline passed, so the connection stays usable and a later
    // read may succeed. Other errors, end of stream included, end it for good.
    if (ec && ec != asio::error::operation_aborted) _ended = true;
    got = ec ? 0 : n;
    done = true;
  });
  runUntil(_io, _socket, done, deadline);
  _pending.append(chunk.data(), got);
  return got > 0;
}

std::optional<std::string> RawConnection::readUntil(const std::string& delimiter, std::chrono::milliseconds limit) {
  auto deadline = Clock::now() + limit;
  for (;;) {
    // Looks in the buffer before reading, because an earlier read may have brought in more than
    // was asked for.
    std::size_t at = _pending.find(delimiter);
    if (at != std::string::npos) {
      std::string taken = _pending.substr(0, at + delimiter.size());
      _pending.erase(0, taken.size());
      return taken;
    }
    if (!readMore(deadline)) return std::nullopt;
  }
}

std::optional<std::string> RawConnection::readExactly(std::size_t n, std::chrono::milliseconds limit) {
  auto deadline = Clock::now() + limit;
  // With n = 0 this returns an empty string without touching the socket, which is how http handles
  // a reply without a body.
  while (_pending.size() < n) {
    if (!readMore(deadline)) return std::nullopt;
  }
  std::string taken = _pending.substr(0, n);
  _pending.erase(0, n);
  return taken;
}

bool RawConnection::waitClosed(std::chrono::milliseconds limit) {
  auto deadline = Clock::now() + limit;
  while (!_ended && Clock::now() < deadline) {
    _pending.clear();
    readMore(deadline);
  }
  return _ended;
}

std::optional<RawConnection::HttpReply> RawConnection::http(const std::string& method, const std::string& target,
                                                            const std::string& body) {
  std::string request = method + " " + target +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                        body;
  if (!write(request)) return std::nullopt;
  auto head = readUntil("\r\n\r\n");
  if (!head || head->compare(0, 9, "HTTP/1.1 ") != 0) return std::nullopt;
  HttpReply reply;
  // The 9 skips "HTTP/1.1 ", so "HTTP/1.1 200 OK" gives 200.
  reply.status = static_cast<unsigned>(std::atoi(head->c_str() + 9));
  std::size_t length = 0;
  std::size_t at = head->find("\r\nContent-Length: ");
  // 18 is the length of the searched text with its line break, colon and space. The match is
  // case-sensitive; without the header the length stays 0.
  if (at != std::string::npos) length = static_cast<std::size_t>(std::atol(head->c_str() + at + 18));
  auto content = readExactly(length);
  if (!content) return std::nullopt;
  reply.body = *content;
  return reply;
}

}  // namespace devserver_test
