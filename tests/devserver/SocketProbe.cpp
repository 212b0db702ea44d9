/*
 * A WebSocket client for tests that block on results while the socket work runs asynchronously.
 * The constructor connects and shakes hands on the caller's thread, then hands the io context to a
 * background thread. From then on, senders post their frames to that thread, where writeNext()
 * sends them one at a time, and readLoop() collects incoming messages for the read and wait
 * methods. _mutex and _changed guard the received frames and the closing state; the outgoing queue
 * needs no lock because only the io thread touches it.
 */
#include "tests/devserver/SocketProbe.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <json/reader.h>
#include <json/writer.h>
#include <zlib.h>

#include <memory>
#include <utility>

namespace devserver_test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

constexpr std::chrono::milliseconds kConnectLimit{5000};

}  // namespace

SocketProbe::SocketProbe(std::uint16_t port, const std::string& path) : _ws(_io) {
  asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  websocket::response_type response;
  response.result(0u);  // stays 0 when no reply comes
  bool done = false;
  // The handlers capture response and done by reference, so they must have finished before this
  // constructor returns.
  beast::get_lowest_layer(_ws).async_connect(endpoint, [&](const boost::system::error_code& ec) {
    if (ec) {
      done = true;
      return;
    }
    _ws.async_handshake(response, "127.0.0.1", path, [&](const boost::system::error_code& hec) {
      _connected = !hec;
      done = true;
    });
  });
  // Returns as soon as no work is left, so the limit is reached only when the server does not
  // answer.
  _io.run_for(kConnectLimit);
  if (!done) {
    // Let the aborted handlers finish while what they refer to is alive.
    beast::get_lowest_layer(_ws).close();
    _io.restart();
    _io.run_for(kConnectLimit);
  }
  _handshakeStatus = response.result_int();
  // A context that ran out of work stays stopped; without restart() the run() in the thread would
  // return at once.
  _io.restart();
  if (!_connected) return;
  // The first read must be pending before the thread starts, as it is what keeps run() from
  // returning.
  readLoop();
  _thread = std::thread([this] { _io.run(); });
}

SocketProbe::~SocketProbe() {
  // Closing on the io thread avoids touching the stream from two threads. The pending read then
  // fails, readLoop() starts no new one, run() ends and join() can return. After a failed
  // handshake there is no thread to join.
  asio::post(_io, [this] { beast::get_lowest_layer(_ws).close(); });
  if (_thread.joinable()) _thread.join();
}

void SocketProbe::readLoop() {
  // Read piece by piece, so a message sent in fragments shows how many it came in.
  _ws.async_read_some(_buffer, 0, [this](const boost::system::error_code& ec, std::size_t) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (ec) {
      _closed = true;
      // A code is stored only when the peer sent a close frame; after a broken connection
      // _closeCode stays empty.
      if (ec == websocket::error::closed) _closeCode = _ws.reason().code;
      _changed.notify_all();
      return;
    }
    ++_pieces;
    if (_ws.is_message_done()) {
      // Taking the count and setting it to 0 in one step makes the next message start counting
      // afresh.
      _frames.push_back(Frame{beast::buffers_to_string(_buffer.data()), _ws.got_binary(), std::exchange(_pieces, 0)});
      _buffer.consume(_buffer.size());
      _changed.notify_all();
    }
    readLoop();
  });
}

void SocketProbe::sendText(const std::string& text) {
  asio::post(_io, [this, text] {
    _outgoing.push_back(Frame{text, false});
    writeNext();
  });
}

void SocketProbe::sendBinary(const std::string& bytes) {
  asio::post(_io, [this, bytes] {
    _outgoing.push_back(Frame{bytes, true});
    writeNext();
  });
}

void SocketProbe::sendMessage(const std::string& type, std::int64_t id, const Json::Value& data) {
  Json::Value message(Json::objectValue);
  message["type"] = type;
  if (id != 0) message["id"] = Json::Int64(id);
  message["data"] = data;
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  sendText(Json::writeString(builder, message));
}

void SocketProbe::writeNext() {
  // Beast allows one write at a time, so a frame queued during a write waits until the handler
  // below calls this method again.
  if (_writing || _outgoing.empty()) return;
  _writing = true;
  // The kind applies to the message about to be written, so it is set again for each frame.
  _ws.binary(_outgoing.front().binary);
  _ws.async_write(asio::buffer(_outgoing.front().payload), [this](const boost::system::error_code&, std::size_t) {
    // The frame leaves the queue only now because the write was using its payload in place until
    // it completed.
    _outgoing.pop_front();
    _writing = false;
    writeNext();
  });
}

std::optional<SocketProbe::Frame> SocketProbe::read(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(_mutex);
  _changed.wait_for(lock, timeout, [&] { return !_frames.empty() || _closed; });
  // Frames are looked at before the closing state, so messages that came in before the end can
  // still be read afterwards. Nullopt means a timeout or a closed connection with nothing left.
  if (_frames.empty()) return std::nullopt;
  Frame frame = std::move(_frames.front());
  _frames.pop_front();
  return frame;
}

std::optional<Json::Value> SocketProbe::readJson(std::chrono::milliseconds timeout) {
  auto frame = read(timeout);
  if (!frame) return std::nullopt;
  return parse(*frame);
}

std::optional<int> SocketProbe::waitClose(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(_mutex);
  _changed.wait_for(lock, timeout, [&] { return _closed; });
  // Nullopt covers both a timeout and an end without a close frame; waitEnded() tells these apart,
  // as it is true for any end.
  return _closeCode;
}

bool SocketProbe::waitEnded(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(_mutex);
  return _changed.wait_for(lock, timeout, [&] { return _closed; });
}

std::optional<Json::Value> SocketProbe::parse(const Frame& frame) {
  std::string text = frame.payload;
  if (frame.binary) {
    auto inflated = inflate(frame.payload);
    if (!inflated) return std::nullopt;
    text = *inflated;
  }
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return std::nullopt;
  return value;
}

std::optional<std::string> SocketProbe::inflate(const std::string& bytes) {
  z_stream zs{};
  // 15 is the largest window, and adding 32 makes zlib detect from the header whether the stream
  // is zlib or gzip.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char chunk[4096];
  int rc;
  do {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    // The :: is needed because the member function of the same name hides zlib's.
    rc = ::inflate(&zs, Z_NO_FLUSH);
    // Only the filled part of the chunk is kept: 5000 bytes of output come as 4096 and then 904.
    out.append(chunk, sizeof chunk - zs.avail_out);
  } while (rc == Z_OK);
  inflateEnd(&zs);
  // The loop also stops on damaged or cut-off input, so anything but a proper end of stream is a
  // failure and the partial output is thrown away.
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace devserver_test
