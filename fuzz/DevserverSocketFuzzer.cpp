// Messages on the local server's zone channel ("/socket") over a real WebSocket: the frame payload, its
// inflating, the envelope, the init rule and the handlers of the demo world. The first byte picks the frame:
// 1 the rest zlib-compressed in a binary frame (as a client may send), 2 the rest as raw binary, else the rest
// as text. Each message is followed by a request of our own, so every answer it caused is read before the next.
#include "fuzz/DevserverPeer.h"
#include "fuzz/FuzzSupport.h"

#include <json/value.h>
#include <zlib.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace websocket = boost::beast::websocket;
using boost::asio::ip::tcp;

constexpr const char* kPing = "CSQ_FuzzPing";
constexpr const char* kPingReply = "CSA_FuzzPing";
constexpr int kLostSession = 5;
constexpr int kOpenAttempts = 4;

std::string deflated(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    std::abort();
  out.resize(size);
  return out;
}

// Ids of our own requests start far above what the seeds use, so an input's reply is rarely taken for ours.
constexpr std::int64_t kFirstOwnId = 1000000000;

// A broken rule, with the frame that broke it, for the crash report.
void require(bool holds, const char* rule, const std::string& frame) {
  if (holds) return;
  std::fprintf(stderr, "devserver_socket: %s: %s\n", rule, frame.c_str());
  std::abort();
}

// What the server may send: JSON objects typed as a reply or a push, never as a request, and no answer of a
// handler that threw.
void checkFrame(const std::string& frame, Json::Value& message) {
  require(fuzzing::jsonObject(frame, message), "not a JSON object", frame);
  // A message the server could not read as an envelope is answered with the error alone: there is no type to
  // answer to.
  if (!message.isMember("type")) {
    require(message["error"]["code"] == 1 && message["error"]["desc"].isString(), "an untyped other answer", frame);
    return;
  }
  require(message["type"].isString(), "not a typed JSON object", frame);
  const std::string type = message["type"].asString();
  require(type.rfind("CSA_", 0) == 0 || type.rfind("CSN_", 0) == 0, "neither a reply nor a push", frame);
  require(message["error"]["desc"] != "internal", "a handler threw", frame);
}

// One socket of the demo role, opened and initialised on demand.
class Channel {
 public:
  // Sends the payload and reads the answers up to our own request's; false when the server closed the socket.
  bool exchange(const std::string& payload, bool binary) {
    if (!_ws && !open()) return false;
    boost::beast::error_code ec;
    _ws->binary(binary);
    _ws->write(boost::asio::buffer(payload), ec);
    if (ec) return drop();
    return ping().has_value();
  }

 private:
  bool open() {
    fuzzing::DevserverPeer& peer = fuzzing::DevserverPeer::shared();
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
      _ws.emplace(_io);
      boost::beast::error_code ec;
      boost::beast::get_lowest_layer(*_ws).connect(
          tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), peer.port()), ec);
      // Two small writes per input: without it the second waits on the delayed acknowledgement of the first.
      if (!ec) boost::beast::get_lowest_layer(*_ws).socket().set_option(tcp::no_delay(true), ec);
      if (!ec) _ws->handshake("127.0.0.1", "/socket", ec);
      // libFuzzer's own timer signal cuts a blocking call short now and then: that is no refusal.
      if (ec == boost::asio::error::interrupted) continue;
      require(!ec, "no handshake", ec.message());
      Json::Value init;
      init["type"] = "CSQ_Init";
      init["id"] = Json::Int64(++_nextId);
      init["data"]["session_id"] = peer.session();
      _ws->text(true);
      _ws->write(boost::asio::buffer(init.toStyledString()), ec);
      std::optional<Json::Value> reply = ec ? std::nullopt : readUntil(_nextId, "CSA_Init");
      if (reply && !(*reply)["error"]["code"].isInt()) return true;
      _ws.reset();
      // A refused init: an input logged the role in elsewhere, so take a fresh session.
      if (reply) peer.relogin();
    }
    return false;
  }

  std::optional<Json::Value> ping() {
    Json::Value ping;
    ping["type"] = kPing;
    ping["id"] = Json::Int64(++_nextId);
    boost::beast::error_code ec;
    _ws->text(true);
    _ws->write(boost::asio::buffer(ping.toStyledString()), ec);
    if (ec) return drop(), std::nullopt;
    std::optional<Json::Value> reply = readUntil(_nextId, kPingReply);
    if (!reply) return std::nullopt;
    // A lost session (an init of another, say) leaves a channel that answers only 5: start over.
    if ((*reply)["error"]["code"] == kLostSession) drop();
    return reply;
  }

  // Frames up to the reply of this type and id; nothing when the socket ended first.
  std::optional<Json::Value> readUntil(std::int64_t id, const char* type) {
    for (;;) {
      boost::beast::flat_buffer buffer;
      boost::beast::error_code ec;
      _ws->read(buffer, ec);
      if (ec) return drop(), std::nullopt;
      std::string frame = boost::beast::buffers_to_string(buffer.data());
      require(_ws->got_text(), "a binary frame in text mode", frame);
      Json::Value message;
      checkFrame(frame, message);
      if (message["type"] == type && message["id"].isInt64() && message["id"].asInt64() == id) return message;
    }
  }

  bool drop() {
    _ws.reset();
    return false;
  }

  boost::asio::io_context _io;
  std::optional<websocket::stream<boost::beast::tcp_stream>> _ws;
  std::int64_t _nextId = kFirstOwnId;
};

Channel& channel() {
  static Channel instance;
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::keepServerState(argc, argv);
  fuzzing::DevserverPeer& peer = fuzzing::DevserverPeer::shared();
  peer.server().onSocket(kPing, [](devserver::SocketCall&) { return devserver::SocketReply::ok(); });
  channel();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string rest = fuzzing::text(data + 1, size - 1);
  switch (data[0]) {
    case 1:
      channel().exchange(deflated(rest), true);
      break;
    case 2:
      channel().exchange(rest, true);
      break;
    default:
      channel().exchange(rest, false);
      break;
  }
  return 0;
}
