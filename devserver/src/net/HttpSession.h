#pragma once

#include "devserver/src/net/HttpDispatcher.h"
#include "devserver/src/net/Session.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace devserver::net {

class ServerCore;

// One HTTP connection: reads requests (keep-alive), carries out their outcomes, hands a WebSocket upgrade over.
class HttpSession : public Session, public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(ServerCore& core, boost::asio::ip::tcp::socket socket);
  void run();
  // A connection over the bound: its request is read and answered 503, then it is closed.
  void refuse();
  // One past the refusals being read: answered 503 at once, without waiting for its request.
  void refuseAtOnce();
  Kind kind() const override { return _atOnce ? Kind::RefusedAtOnce : _refused ? Kind::Refused : Kind::Http; }
  void shutdown() override;
  void forceClose() override;

 private:
  void readHeader();
  void awaitNextRequest();
  void startRequest();
  void cutOff(const boost::system::error_code& ec);
  void onHeader(const boost::system::error_code& ec);
  void readBody();
  void onRequest(const boost::system::error_code& ec);
  void carryOut(HttpOutcome outcome);
  void write();
  void onWrite(const boost::system::error_code& ec);
  void finishAndClose();
  void writeHalfAndClose();
  void startTrickle(std::size_t pieceBytes, std::chrono::milliseconds every);
  void writePiece();
  void holdUntilPeerCloses();
  void discardUntilPeerCloses();
  void upgrade(HttpRequest request);
  void release();
  void closeNow();

  ServerCore& _core;
  boost::beast::tcp_stream _stream;
  boost::beast::flat_buffer _buffer;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> _parser;
  std::optional<HttpResponse> _response;
  boost::asio::steady_timer _timer;
  // A reply sent slowly: its serialized bytes, how much is out, and the pace.
  struct Trickle {
    std::string text;
    std::size_t sent = 0;
    std::size_t pieceBytes = 0;
    std::chrono::milliseconds every{0};
  };
  std::optional<Trickle> _trickle;
  std::array<char, 512> _sink{};  // what a held connection's peer sends is read and dropped
  std::uint16_t _peerPort = 0;
  bool _refused = false;
  bool _atOnce = false;
  bool _served = false;  // a reply went out: the next request may be a keep-alive wait away
  bool _held = false;
  bool _closed = false;
};

}  // namespace devserver::net
