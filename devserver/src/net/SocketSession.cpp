/*
 * Runs one WebSocket connection as a chain of asynchronous steps, each holding a shared pointer to
 * the session so that it outlives its pending operations. Received messages go to the dispatcher,
 * and the outcome is delivered at once or after a timer. Whatever leaves, close frames included,
 * passes through one queue that starts the next write only when the last has finished. A queued
 * close bars later items, and the first end of the connection empties the queue, cancels the
 * timers and tells the core. Reply slots held by slow or refused frames must be given back on each
 * of these paths.
 */
#include "devserver/src/net/SocketSession.h"

#include "devserver/src/net/ServerCore.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/error.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <algorithm>
#include <utility>

namespace devserver::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

constexpr int kCloseGoingAway = 1001;
constexpr int kClosePolicy = 1008;
constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

SocketSession::SocketSession(ServerCore& core, beast::tcp_stream stream, SocketId id)
    : _core(core), _ws(std::move(stream)), _id(id), _pieceTimer(core.io()), _initTimer(core.io()) {
  // With an error code the call does not throw if the peer has already gone; the port is then 0.
  boost::system::error_code ec;
  _peerPort = beast::get_lowest_layer(_ws).socket().remote_endpoint(ec).port();
}

void SocketSession::setAccount(AccountId account) {
  _account = account;
  _initTimer.cancel();
}

void SocketSession::start(HttpRequest request) {
  beast::get_lowest_layer(_ws).expires_never();  // the stream's own timeouts take over
  websocket::stream_base::timeout timeouts{};
  timeouts.handshake_timeout = _core.limits().socketHandshake;
  timeouts.idle_timeout = _core.limits().socketIdle;
  timeouts.keep_alive_pings = false;
  _ws.set_option(timeouts);
  // Checked on each frame header: a frame that declares more is refused (1009) before its payload is read.
  _ws.read_message_max(_core.limits().socketMessage);
  // Each write call must become exactly one WebSocket frame, so that the piece sizes chosen in
  // writePiece are what goes on the wire.
  _ws.auto_fragment(false);
  _ws.async_accept(request, [self = shared_from_this()](const boost::system::error_code& ec) {
    if (ec) return self->ended();
    self->_open = true;
    // The server may begin stopping during the handshake. _open is set first so that shutdown
    // queues a close frame instead of dropping the connection.
    if (self->_core.stopping()) return self->shutdown();
    self->awaitInit();
    self->read();
    // Frames queued before the handshake finished were held back by pump and start moving here.
    self->pump();
  });
}

void SocketSession::awaitInit() {
  if (_account) return;
  _initTimer.expires_after(_core.limits().socketInit);
  _initTimer.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
    // Cancelling cannot recall a handler that is already due, so the state is tested again as well
    // as the error.
    if (ec || self->_account || self->_closing || self->_ended) return;
    self->_core.refusals().add("socket closed",
                               "no init within " + std::to_string(self->_core.limits().socketInit.count()) + " ms");
    self->close(kClosePolicy);
  });
}

void SocketSession::read() {
  _ws.async_read_some(
      _buffer, kReadChunk,
      [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) { self->onRead(ec); });
}

void SocketSession::onRead(const boost::system::error_code& ec) {
  // The stream has sent its close frame for these already; they are logged.
  if (ec == websocket::error::message_too_big) _core.sockets().oversized(*this);
  if (ec == websocket::error::bad_frame_payload) _core.sockets().notUtf8(*this);
  if (ec) return ended();
  if (_ws.is_message_done()) {
    std::string payload = beast::buffers_to_string(_buffer.data());
    _buffer.consume(_buffer.size());
    // Once a close is queued, messages are still read but thrown away.
    if (!_closing) carryOut(_core.sockets().dispatch(*this, payload, _ws.got_binary()));
  }
  read();
}

// Only this outcome waits: reading goes on, so a reply without delay can overtake an earlier one
// delayed by 200 ms.
void SocketSession::carryOut(SocketOutcome outcome) {
  if (outcome.delay.count() == 0) return deliver(std::move(outcome));
  // A list keeps its iterators valid while other timers come and go, so the handler can erase
  // exactly its own.
  _timers.emplace_back(_core.io());
  auto timer = std::prev(_timers.end());
  timer->expires_after(outcome.delay);
  timer->async_wait(
      [self = shared_from_this(), timer, outcome = std::move(outcome)](const boost::system::error_code& ec) mutable {
        self->_timers.erase(timer);
        // Cancellation runs this handler too: the hold is given back either way, and only the
        // frames are withheld.
        self->_core.releaseHold();
        if (!ec) self->deliver(std::move(outcome));
      });
}

void SocketSession::deliver(SocketOutcome outcome) {
  // Frames must be queued before the close, because enqueue refuses everything after it.
  for (auto& frame : outcome.frames) send(std::move(frame));
  if (outcome.closeCode) close(*outcome.closeCode);
}

void SocketSession::send(SocketFrame frame) {
  if (frame.push) {
    // The front, when being written, is on the wire and no longer queued.
    auto waiting = _queue.begin() + (_writing ? 1 : 0);
    auto isPush = [](const Outgoing& o) { return o.frame.push; };
    // With a bound of 3 and 3 pushes waiting, the oldest goes and the new one makes 3 again.
    // Replies are neither counted nor dropped.
    if (static_cast<std::size_t>(std::count_if(waiting, _queue.end(), isPush)) >= _core.limits().queuedPushes) {
      auto oldest = std::find_if(waiting, _queue.end(), isPush);
      if (oldest != _queue.end()) {
        _queue.erase(oldest);
        _core.note("socket " + std::to_string(_id) + ": push queue full, oldest push dropped");
      }
    }
  }
  enqueue(Outgoing{std::move(frame), std::nullopt});
}

void SocketSession::close(int code) { enqueue(Outgoing{SocketFrame{}, code}); }

void SocketSession::enqueue(Outgoing item) {
  // A refused item will never reach onWritten, so its slot is released here.
  if (_closing || _ended) return releaseSlot(item);
  // Set when the close is queued, not when it is sent: items ahead of it still go out, later ones
  // are refused.
  if (item.closeCode) _closing = true;
  _queue.push_back(std::move(item));
  pump();
}

void SocketSession::pump() {
  // The stream allows one outstanding write at a time, which _writing enforces; onWritten calls
  // back here for the next item.
  if (!_open || _writing || _queue.empty() || _ended) return;
  _writing = true;
  Outgoing& item = _queue.front();
  // _writing stays true after a close, so nothing can be written behind it. Success and failure
  // both lead to ended.
  if (item.closeCode) {
    _ws.async_close(websocket::close_reason(static_cast<std::uint16_t>(*item.closeCode)),
                    [self = shared_from_this()](const boost::system::error_code&) { self->ended(); });
    return;
  }
  _ws.binary(item.frame.binary);
  if (item.frame.pieceBytes > 0) {
    _pieceSent = 0;
    return writePiece();
  }
  _ws.async_write(asio::buffer(item.frame.payload), [self = shared_from_this()](const boost::system::error_code& ec,
                                                                                std::size_t) { self->onWritten(ec); });
}

void SocketSession::onWritten(const boost::system::error_code& ec) {
  _writing = false;
  if (!_queue.empty()) {
    releaseSlot(_queue.front());
    _queue.pop_front();
  }
  if (ec) return ended();
  pump();
}

void SocketSession::writePiece() {
  const SocketFrame& frame = _queue.front().frame;
  // A payload of 2500 bytes in pieces of 1000 goes out as 1000, 1000 and 500; only the third is
  // marked last, which completes the message.
  std::size_t n = std::min(frame.pieceBytes, frame.payload.size() - _pieceSent);
  bool last = _pieceSent + n == frame.payload.size();
  _ws.async_write_some(
      last, asio::buffer(frame.payload.data() + _pieceSent, n),
      [self = shared_from_this(), n](const boost::system::error_code& ec, std::size_t) { self->onPiece(ec, n); });
}

void SocketSession::onPiece(const boost::system::error_code& ec, std::size_t n) {
  _pieceSent += n;
  // When the server stops, the rest is dropped and the close frame follows (control frames may interleave).
  if (ec || _ended || _core.stopping() || _pieceSent == _queue.front().frame.payload.size()) return onWritten(ec);
  _pieceTimer.expires_after(_queue.front().frame.pieceEvery);
  _pieceTimer.async_wait([self = shared_from_this()](const boost::system::error_code& tec) {
    // A cut-short pause is reported as a finished write without error, so the front is popped, its
    // slot released and the queued close can follow.
    if (tec || self->_ended || self->_core.stopping()) return self->onWritten({});
    self->writePiece();
  });
}

void SocketSession::releaseSlot(const Outgoing& item) {
  if (item.frame.pieceBytes > 0) _core.releaseHold();
}

void SocketSession::ended() {
  // A read, a write and a close may each report the end; only the first report does the work, so
  // slots are not released twice.
  if (_ended) return;
  _ended = true;
  // A frame on the wire keeps its bytes until its write completes.
  auto unsent = _queue.begin() + (_writing && !_queue.empty() ? 1 : 0);
  for (auto it = unsent; it != _queue.end(); ++it) releaseSlot(*it);
  _queue.erase(unsent, _queue.end());
  for (auto& timer : _timers) timer.cancel();
  _pieceTimer.cancel();
  _initTimer.cancel();
  _core.socketEnded(_id);
}

void SocketSession::shutdown() {
  // The cancelled handlers drop their delayed replies but still release their holds.
  for (auto& timer : _timers) timer.cancel();
  _pieceTimer.cancel();
  _initTimer.cancel();
  // Before the handshake is done no close frame can be sent.
  if (!_open) return forceClose();
  close(kCloseGoingAway);
}

void SocketSession::forceClose() {
  // The session is marked ended first, so operations that fail because of the socket closing find
  // nothing left to do.
  ended();
  beast::get_lowest_layer(_ws).close();
}

}  // namespace devserver::net
