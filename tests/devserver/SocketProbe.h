#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <json/value.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace devserver_test {

// A plain WebSocket client for the server's own tests: its own thread reads every frame into a queue that the
// test takes from with a real-time limit.
class SocketProbe {
 public:
  struct Frame {
    std::string payload;
    bool binary = false;
    int pieces = 1;  // how many reads the message came in
  };

  explicit SocketProbe(std::uint16_t port, const std::string& path = "/socket");
  ~SocketProbe();
  SocketProbe(const SocketProbe&) = delete;
  SocketProbe& operator=(const SocketProbe&) = delete;

  bool connected() const { return _connected; }
  // The HTTP status of the handshake reply (101 when it was accepted).
  unsigned handshakeStatus() const { return _handshakeStatus; }

  void sendText(const std::string& text);
  void sendBinary(const std::string& bytes);
  // Sends {"type","id","data"}; id 0 leaves the id out.
  void sendMessage(const std::string& type, std::int64_t id, const Json::Value& data = Json::Value());

  std::optional<Frame> read(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // The next frame as JSON (binary frames inflated); nothing on time-out, close or non-JSON.
  std::optional<Json::Value> readJson(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // Waits for the server to close; the close code it sent, nothing on time-out or a close without a frame.
  std::optional<int> waitClose(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // Waits for the connection to end, with or without a close frame.
  bool waitEnded(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

  static std::optional<Json::Value> parse(const Frame& frame);
  // zlib or gzip data inflated.
  static std::optional<std::string> inflate(const std::string& bytes);

 private:
  void readLoop();
  void writeNext();

  boost::asio::io_context _io;
  boost::beast::websocket::stream<boost::beast::tcp_stream> _ws;
  boost::beast::flat_buffer _buffer;
  std::thread _thread;
  bool _connected = false;
  unsigned _handshakeStatus = 0;
  std::deque<Frame> _outgoing;  // io thread only
  bool _writing = false;
  int _pieces = 0;  // reads of the message being received

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Frame> _frames;
  bool _closed = false;
  std::optional<int> _closeCode;
};

}  // namespace devserver_test
