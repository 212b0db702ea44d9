#pragma once

#include "devserver/Types.h"
#include "devserver/src/net/HttpDispatcher.h"
#include "devserver/src/net/Session.h"
#include "devserver/src/net/SocketDispatcher.h"
#include "devserver/src/net/SocketFrames.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <optional>

namespace devserver::net {

class ServerCore;

// One WebSocket connection: reads messages, queues replies and pushes (one write at a time), closes.
class SocketSession : public Session, public std::enable_shared_from_this<SocketSession> {
 public:
  SocketSession(ServerCore& core, boost::beast::tcp_stream stream, SocketId id);
  void start(HttpRequest request);

  SocketId id() const { return _id; }
  std::uint16_t peerPort() const { return _peerPort; }
  AccountId account() const { return _account; }
  // Bound by its init: from now on it may stay as long as it likes.
  void setAccount(AccountId account);
  Kind kind() const override { return Kind::Socket; }

  // Queues a frame; a push over the per-socket bound drops the oldest queued push.
  void send(SocketFrame frame);
  // Queues a close frame after what is already queued.
  void close(int code);
  void shutdown() override;
  void forceClose() override;

 private:
  struct Outgoing {
    SocketFrame frame;
    std::optional<int> closeCode;
  };

  void awaitInit();
  void read();
  void onRead(const boost::system::error_code& ec);
  void carryOut(SocketOutcome outcome);
  void deliver(SocketOutcome outcome);
  void enqueue(Outgoing item);
  void pump();
  void onWritten(const boost::system::error_code& ec);
  void writePiece();
  void onPiece(const boost::system::error_code& ec, std::size_t n);
  // Frees the reply slot a slowly sent frame holds.
  void releaseSlot(const Outgoing& item);
  void ended();

  ServerCore& _core;
  boost::beast::websocket::stream<boost::beast::tcp_stream> _ws;
  boost::beast::flat_buffer _buffer;
  SocketId _id;
  AccountId _account = 0;
  std::deque<Outgoing> _queue;                   // the front is being written while _writing
  std::list<boost::asio::steady_timer> _timers;  // delayed replies
  boost::asio::steady_timer _pieceTimer;         // the pause between a slow frame's fragments
  boost::asio::steady_timer _initTimer;          // a socket that never binds an account is closed
  std::size_t _pieceSent = 0;                    // bytes of the front frame already out
  std::uint16_t _peerPort = 0;
  bool _open = false;
  bool _writing = false;
  bool _closing = false;
  bool _ended = false;
};

}  // namespace devserver::net
