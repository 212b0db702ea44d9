/*
 * A small scripted server on the loopback interface for testing real sockets. A worker thread
 * accepts one client at a time, runs the script on that connection, closes it and waits for the
 * next. Reads and writes are asynchronous operations driven by runUntil(), which gives them a time
 * limit and lets the destructor interrupt them. WebSocket helpers build on the same reads and
 * writes, and frame() makes raw frames, including unusual ones, for scripts to send.
 */
#include "tests/support/LoopbackPeer.h"

#include <openssl/sha.h>

#include <boost/asio.hpp>

#include <cctype>

#include "engine/services/Codec.h"

namespace testing_support {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;

// Finds a header by name, ignoring case. The search starts after the first line break, which skips
// the request line. A missing header and an empty value both give an empty result.
std::string headerValue(const std::string& head, const std::string& name) {
  std::size_t pos = 0;
  while ((pos = head.find("\r\n", pos)) != std::string::npos) {
    pos += 2;
    if (head.size() - pos < name.size() + 1) break;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(head[pos + i])) == std::tolower(name[i]);
    if (!same || head[pos + name.size()] != ':') continue;
    std::size_t begin = head.find_first_not_of(" \t", pos + name.size() + 1);
    std::size_t end = head.find("\r\n", pos);
    // For an empty value the first non-blank character is the line break itself, so begin equals
    // end.
    if (begin == std::string::npos || begin >= end) return "";
    return head.substr(begin, end - begin);
  }
  return "";
}

}  // namespace

struct LoopbackPeer::Impl {
  asio::io_context ioc;
  tcp::acceptor acceptor{ioc};
  Script script;
  std::chrono::milliseconds limit;
  std::atomic<bool> stopping{false};

  // Runs the io_context until `done`, cancelling the pending operation at the time limit or when the peer stops.
  // False when it was cancelled.
  bool runUntil(const bool& done, asio::basic_socket<tcp>* socket) {
    Clock::time_point deadline = Clock::now() + limit;
    bool cancelled = false;
    // An io_context that has run out of work stays stopped, and without the restart run_one_for()
    // would return without running the new handler.
    ioc.restart();
    while (!done) {
      if (!cancelled && (stopping.load() || Clock::now() >= deadline)) {
        // Cancelling does not end the loop: the handler refers to the caller's local variables, so
        // it must have run before this returns.
        cancelled = true;
        error_code ignored;
        if (socket) socket->cancel(ignored);
        acceptor.cancel(ignored);
      }
      // Short slices let the loop notice a stop or the deadline while the socket is silent.
      ioc.run_one_for(std::chrono::milliseconds(20));
    }
    return !cancelled;
  }
};

namespace {

// One accepted client. Bytes that arrive beyond what a read asked for stay in _buffer for the next
// one, so all reading has to go through this class.
class SocketConnection : public LoopbackPeer::Connection {
 public:
  SocketConnection(LoopbackPeer::Impl& peer, tcp::socket socket) : _peer(peer), _socket(std::move(socket)) {}

  std::string readUntil(const std::string& end) override {
    bool done = false;
    error_code result;
    std::size_t length = 0;
    asio::async_read_until(_socket, asio::dynamic_buffer(_buffer), end, [&](error_code ec, std::size_t n) {
      result = ec;
      length = n;
      done = true;
    });
    if (!_peer.runUntil(done, &_socket) || result) return "";
    // The read may have fetched more than the delimiter, such as the start of a frame after the
    // HTTP head; only the first length bytes are handed out.
    std::string out = _buffer.substr(0, length);
    _buffer.erase(0, length);
    return out;
  }

  std::string readExactly(std::size_t n) override {
    if (_buffer.size() < n) {
      bool done = false;
      error_code result;
      // Asks only for what is missing: for 10 bytes with 4 buffered it waits for 6.
      asio::async_read(_socket, asio::dynamic_buffer(_buffer), asio::transfer_exactly(n - _buffer.size()),
                       [&](error_code ec, std::size_t) {
                         result = ec;
                         done = true;
                       });
      if (!_peer.runUntil(done, &_socket) || result) return "";
    }
    std::string out = _buffer.substr(0, n);
    _buffer.erase(0, n);
    return out;
  }

  bool write(const std::string& bytes) override {
    bool done = false;
    error_code result;
    asio::async_write(_socket, asio::buffer(bytes), [&](error_code ec, std::size_t) {
      result = ec;
      done = true;
    });
    return _peer.runUntil(done, &_socket) && !result;
  }

  // Keeps the connection open without reading or writing, to act as a server that falls silent,
  // until the limit passes or the peer stops.
  void hold() override {
    Clock::time_point deadline = Clock::now() + _peer.limit;
    while (!_peer.stopping.load() && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  void close() override {
    error_code ignored;
    _socket.close(ignored);
  }

 private:
  LoopbackPeer::Impl& _peer;
  tcp::socket _socket;
  std::string _buffer;
};

}  // namespace

// Answers the opening handshake; false if no key arrives or the reply cannot be written.
bool LoopbackPeer::Connection::acceptWebSocket() {
  std::string head = readUntil("\r\n\r\n");
  std::string key = headerValue(head, "Sec-WebSocket-Key");
  if (key.empty()) return false;
  // The WebSocket standard fixes this suffix; the client checks the base64 of the SHA-1 over key
  // and suffix.
  std::string magic = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(magic.data()), magic.size(), digest);
  return write(
      "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
      engine::codec::base64Encode(digest, sizeof digest) + "\r\n\r\n");
}

// Reads one client frame and unmasks it. Fragments are not joined, and the final-fragment bit is
// not reported. The outputs are set only on success, and either may be null.
bool LoopbackPeer::Connection::readFrame(int* opcode, std::string* payload) {
  std::string head = readExactly(2);
  if (head.size() != 2) return false;
  // The top bit is the mask flag: 0x85 means masked with 5 bytes of payload.
  std::size_t length = static_cast<unsigned char>(head[1]) & 0x7f;
  // 127 announces an eight-byte length, which this reader refuses.
  if (length == 127) return false;
  if (length == 126) {
    std::string extended = readExactly(2);
    if (extended.size() != 2) return false;
    // High byte first: 0x01 0x2C is 300.
    length = (static_cast<unsigned char>(extended[0]) << 8) | static_cast<unsigned char>(extended[1]);
  }
  // Read without looking at the mask flag, since clients must mask their frames.
  std::string mask = readExactly(4);
  std::string data = length ? readExactly(length) : std::string();
  if (mask.size() != 4 || data.size() != length) return false;
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(data[i] ^ mask[i % 4]);
  if (opcode) *opcode = static_cast<unsigned char>(head[0]) & 0x0f;
  if (payload) *payload = std::move(data);
  return true;
}

std::string LoopbackPeer::frame(int opcode, const std::string& payload, bool mask, int rsv) {
  std::string out;
  // The final-fragment bit is always set. Opcode 1 with rsv 4 gives 0x80 | 0x40 | 0x01, which is
  // 0xC1.
  out += static_cast<char>(0x80 | ((rsv & 7) << 4) | (opcode & 0x0f));
  const char maskBit = mask ? static_cast<char>(0x80) : 0;
  if (payload.size() < 126) {
    out += static_cast<char>(maskBit | static_cast<char>(payload.size()));
  } else {
    // From 126 bytes on, the marker 126 is followed by a two-byte length: 300 becomes 0x01 0x2C.
    out += static_cast<char>(maskBit | 126);
    out += static_cast<char>((payload.size() >> 8) & 0xff);
    out += static_cast<char>(payload.size() & 0xff);
  }
  // A fixed key makes the same frame come out byte for byte in each run.
  const char key[4] = {0x11, 0x22, 0x33, 0x44};
  if (mask) out.append(key, 4);
  for (std::size_t i = 0; i < payload.size(); ++i)
    out += mask ? static_cast<char>(payload[i] ^ key[i % 4]) : payload[i];
  return out;
}

std::string LoopbackPeer::closePayload(int code, const std::string& reason) {
  std::string out;
  // The code goes high byte first: 1000 is 0x03 0xE8.
  out += static_cast<char>((code >> 8) & 0xff);
  out += static_cast<char>(code & 0xff);
  return out + reason;
}

LoopbackPeer::LoopbackPeer(Script script, std::chrono::milliseconds limit) : _impl(std::make_unique<Impl>()) {
  _impl->script = std::move(script);
  _impl->limit = limit;
  // Port 0 lets the system choose a free one. It is read back after the bind, and the socket
  // already listens when the constructor returns, so a client can connect straight away.
  tcp::endpoint endpoint(asio::ip::address_v4::loopback(), 0);
  _impl->acceptor.open(endpoint.protocol());
  _impl->acceptor.bind(endpoint);
  _impl->acceptor.listen();
  _port = _impl->acceptor.local_endpoint().port();
  Impl* impl = _impl.get();
  _worker = std::thread([this, impl] {
    while (!impl->stopping.load()) {
      bool done = false;
      error_code result;
      tcp::socket socket(impl->ioc);
      impl->acceptor.async_accept(socket, [&](error_code ec) {
        result = ec;
        done = true;
      });
      // Waiting for a client is not bounded by the limit: the next wait starts at once.
      if (!impl->runUntil(done, nullptr) || result) continue;
      SocketConnection connection(*impl, std::move(socket));
      impl->script(connection);
      // Closes even if the script already did; a second close has its error ignored.
      connection.close();
      ++_finished;
    }
  });
}

LoopbackPeer::~LoopbackPeer() {
  // Set before the join: a wait in progress notices it within about 20 ms, but a script busy with
  // its own work must return first. Joining here keeps Impl alive for as long as the worker uses
  // it.
  _impl->stopping = true;
  if (_worker.joinable()) _worker.join();
}

std::string LoopbackPeer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::string LoopbackPeer::wsUrl(const std::string& path) const {
  return "ws://127.0.0.1:" + std::to_string(_port) + path;
}

}  // namespace testing_support
