/*
 * Runs one HTTP connection as a chain of asynchronous steps, each of whose handlers holds a shared
 * pointer to the session, so a shared_ptr must own it before it is started. A request passes from
 * header to body to the dispatcher, and carryOut() turns the outcome into a reply, a slow reply, a
 * silent hold or a close. After a whole reply, onWrite() goes back to readHeader() or ends the
 * connection. Closing sets _closed, which late handlers check, and gives back the held-reply place
 * if the session has one.
 */
#include "devserver/src/net/HttpSession.h"

#include "devserver/src/net/ServerCore.h"
#include "devserver/src/net/SocketSession.h"

#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <chrono>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

namespace devserver::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// The deadline is set once, in finishAndClose(), so a peer that keeps sending still gets one
// second in total, not one second after its last byte.
constexpr std::chrono::milliseconds kLinger{1000};
constexpr std::size_t kFirstRead = 4096;

// A request that is not HTTP gets an answer; a connection that merely ended does not.
bool isMalformed(const boost::system::error_code& ec) {
  // The sample code bad_method serves only to reach Beast's HTTP error category. header_limit and
  // body_limit belong to it too, so callers test for those first; otherwise a 431 or 413 would go
  // out as 400.
  return ec.category() == http::make_error_code(http::error::bad_method).category() &&
         ec != http::error::end_of_stream && ec != http::error::partial_message;
}

std::string serialized(const HttpResponse& response) {
  std::ostringstream out;
  out << response;
  return out.str();
}

// Where the body starts in a serialized reply.
std::size_t headerLength(const std::string& text) {
  // The 4 steps over the blank line's own bytes. Text without a blank line counts as all header,
  // which leaves an empty body.
  std::size_t end = text.find("\r\n\r\n");
  return end == std::string::npos ? text.size() : end + 4;
}

}  // namespace

HttpSession::HttpSession(ServerCore& core, asio::ip::tcp::socket socket)
    : _core(core), _stream(std::move(socket)), _timer(core.io()) {
  boost::system::error_code ec;
  // If the peer is already gone, the error overload yields an empty endpoint and the port stays 0
  // instead of an exception.
  _peerPort = _stream.socket().remote_endpoint(ec).port();
}

void HttpSession::run() { readHeader(); }

void HttpSession::refuse() {
  // The flag makes onHeader() answer 503 before it looks up a route or reads a body, and kind()
  // counts the session as refused.
  _refused = true;
  readHeader();
}

void HttpSession::refuseAtOnce() {
  // kind() tests _atOnce first, so with both flags set the session counts as RefusedAtOnce.
  _refused = _atOnce = true;
  _core.refusals().add("connection refused", "over " + std::to_string(_core.limits().httpConnections) +
                                                 " HTTP connections and the refusals under way, answered 503 at once");
  // No request has been read, so method and target are empty; 11 is Beast's form of HTTP/1.1.
  carryOut(_core.http().refuse(503, "", "", 11));
}

void HttpSession::readHeader() {
  if (_closed) return;
  // The idle wait applies only between requests. A first request, or a pipelined one whose bytes
  // are already buffered, goes straight to the request deadline.
  if (_served && _buffer.size() == 0) return awaitNextRequest();
  startRequest();
}

void HttpSession::awaitNextRequest() {
  // Keep-alive: the peer may stay quiet this long before it starts its next request.
  _stream.expires_after(_core.limits().httpIdle);
  _stream.async_read_some(_buffer.prepare(kFirstRead),
                          [self = shared_from_this()](const boost::system::error_code& ec, std::size_t n) {
                            if (self->_closed) return;
                            // A quiet keep-alive peer that times out here is closed without a log
                            // entry, unlike one that stalls inside a request.
                            if (ec) return self->closeNow();
                            // Committing keeps these bytes in _buffer, where the parser finds them
                            // as the start of the request.
                            self->_buffer.commit(n);
                            self->startRequest();
                          });
}

void HttpSession::startRequest() {
  // A parser takes a single message, so each request gets a new one. _buffer is kept, since it may
  // already hold the next request's bytes.
  _parser.emplace();
  _parser->header_limit(static_cast<std::uint32_t>(_core.limits().headerBytes));
  // The route's cap applies once the target is known. (Beast 1.74 treats "no limit" as zero.)
  _parser->body_limit(std::numeric_limits<std::uint64_t>::max());
  // Headers and body together: a peer that opens a connection and trickles or stays silent holds no slot long.
  _stream.expires_after(_core.limits().requestTime);
  http::async_read_header(
      _stream, _buffer, *_parser,
      [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) { self->onHeader(ec); });
}

void HttpSession::onHeader(const boost::system::error_code& ec) {
  if (_closed) return;
  if (ec == http::error::header_limit) return carryOut(_core.http().refuse(431, "", "", 11));
  if (isMalformed(ec)) return carryOut(_core.http().refuse(400, "", "", 11));
  if (ec) return cutOff(ec);
  const auto& request = _parser->get();
  std::string method(request.method_string());
  std::string target(request.target());
  // The header is enough for a refusal: the body stays unread, and the log shows the target
  // without its query.
  if (_refused) {
    _core.refusals().add("connection refused", "over " + std::to_string(_core.limits().httpConnections) +
                                                   " HTTP connections, " + method + " " +
                                                   target.substr(0, target.find('?')) + " answered 503");
    return carryOut(_core.http().refuse(503, method, target, request.version()));
  }
  std::size_t limit = _core.http().bodyLimit(method, target);
  // A declared length over the cap is refused before the body is read: with a cap of 1000, 1000
  // passes and 1001 gets 413. A chunked body declares no length, so the parser's limit catches it
  // during the read and onRequest() answers.
  if (_parser->content_length() && *_parser->content_length() > limit) {
    return carryOut(_core.http().refuse(413, method, target, request.version()));
  }
  _parser->body_limit(limit);
  if (beast::iequals(request[http::field::expect], "100-continue")) {
    // Without this, curl waits a second before it sends a larger body.
    auto interim = std::make_shared<std::string>("HTTP/1.1 100 Continue\r\n\r\n");
    // The handler captures the text because the buffer only points at it and must outlive the
    // write.
    asio::async_write(_stream, asio::buffer(*interim),
                      [self = shared_from_this(), interim](const boost::system::error_code& wec, std::size_t) {
                        if (wec) return self->closeNow();
                        self->readBody();
                      });
    return;
  }
  readBody();
}

void HttpSession::readBody() {
  // No new deadline is set, because the one from startRequest() still covers the body.
  http::async_read(
      _stream, _buffer, *_parser,
      [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) { self->onRequest(ec); });
}

void HttpSession::onRequest(const boost::system::error_code& ec) {
  if (_closed) return;
  if (ec == http::error::body_limit) {
    const auto& request = _parser->get();
    return carryOut(_core.http().refuse(413, std::string(request.method_string()), std::string(request.target()),
                                        request.version()));
  }
  if (isMalformed(ec)) return carryOut(_core.http().refuse(400, "", "", 11));
  if (ec) return cutOff(ec);
  // This moves the message out of the parser, which is not used again until startRequest()
  // replaces it.
  HttpRequest request = _parser->release();
  HttpOutcome outcome = _core.http().dispatch(request, _peerPort);
  if (outcome.action == HttpOutcome::Action::Upgrade) {
    // An upgrade bypasses carryOut(): the socket session takes the request itself, after any
    // delay.
    if (outcome.delay.count() == 0) return upgrade(std::move(request));
    _timer.expires_after(outcome.delay);
    _timer.async_wait([self = shared_from_this(), request = std::move(request)](const boost::system::error_code& tec) {
      if (tec || self->_closed) return;
      self->upgrade(std::move(request));
    });
    return;
  }
  carryOut(std::move(outcome));
}

void HttpSession::carryOut(HttpOutcome outcome) {
  // Taken over before the switch, so that closeNow() gives the place back even for a Drop.
  _held = outcome.held;
  // The reply lives in a member because async_write() refers to it until its handler runs.
  _response = std::move(outcome.response);
  switch (outcome.action) {
    case HttpOutcome::Action::Drop:
      return closeNow();
    case HttpOutcome::Action::HalfBodyClose:
      return writeHalfAndClose();
    case HttpOutcome::Action::Hold:
      return holdUntilPeerCloses();
    case HttpOutcome::Action::Trickle:
      return startTrickle(outcome.pieceBytes, outcome.delay);
    case HttpOutcome::Action::Reply:
    case HttpOutcome::Action::Upgrade:
      break;
  }
  if (outcome.delay.count() == 0) return write();
  // The request's deadline must not run on through a deliberate delay.
  _stream.expires_never();
  _timer.expires_after(outcome.delay);
  _timer.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
    // The place is given back when the delay ends, before the write, and also when closing cancels
    // the timer.
    self->release();
    if (ec || self->_closed) return;
    self->write();
  });
}

void HttpSession::write() {
  _stream.expires_after(_core.limits().httpIdle);
  http::async_write(_stream, *_response, [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) {
    self->onWrite(ec);
  });
}

void HttpSession::onWrite(const boost::system::error_code& ec) {
  if (ec || _closed || _core.stopping()) return closeNow();
  // need_eof() is true when the end of the connection marks the end of the reply, so no further
  // request can follow.
  if (_response->need_eof()) return finishAndClose();
  _response.reset();
  _served = true;
  readHeader();
}

void HttpSession::finishAndClose() {
  // Reading what the peer still sends (a refused body) lets it see the reply instead of a reset.
  boost::system::error_code ec;
  // Only the sending side is shut, so the peer sees the end of the reply while reading goes on.
  _stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ec);
  _stream.expires_after(kLinger);
  discardUntilPeerCloses();
}

void HttpSession::writeHalfAndClose() {
  auto text = std::make_shared<std::string>(serialized(*_response));
  std::size_t headerEnd = headerLength(*text);
  // The headers go out whole and the body is halved, rounded down: 100 header bytes and 11 body
  // bytes send 105.
  text->resize(headerEnd + (text->size() - headerEnd) / 2);
  _stream.expires_after(_core.limits().httpIdle);
  asio::async_write(
      _stream, asio::buffer(*text),
      [self = shared_from_this(), text](const boost::system::error_code&, std::size_t) { self->closeNow(); });
}

void HttpSession::startTrickle(std::size_t pieceBytes, std::chrono::milliseconds every) {
  _trickle = Trickle();  // not emplace(): Clang judges the nested type unconstructible inside its class
  _trickle->text = serialized(*_response);
  _trickle->sent = headerLength(_trickle->text);  // the status line and headers go at once
  _trickle->pieceBytes = pieceBytes;
  _trickle->every = every;
  _stream.expires_after(_core.limits().httpIdle);
  asio::async_write(_stream, asio::buffer(_trickle->text.data(), _trickle->sent),
                    [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) {
                      if (ec || self->_closed) return self->closeNow();
                      self->writePiece();
                    });
}

void HttpSession::writePiece() {
  // An empty body ends here on the first call, with no pause.
  if (_trickle->sent >= _trickle->text.size()) {
    _trickle.reset();
    release();
    // Reported as a successful write, so keep-alive works as after a plain reply. _response must
    // still be set, since onWrite() asks it about closing.
    return onWrite({});
  }
  _stream.expires_never();  // the pause between pieces is the fault, not an idle peer
  _timer.expires_after(_trickle->every);
  _timer.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
    if (ec || self->_closed) return self->closeNow();
    Trickle& t = *self->_trickle;
    // The last piece may be short: 10 body bytes in pieces of 4 go out as 4, 4 and 2. pieceBytes
    // must be at least 1 for the reply to advance.
    std::size_t n = std::min(t.pieceBytes, t.text.size() - t.sent);
    self->_stream.expires_after(self->_core.limits().httpIdle);
    asio::async_write(self->_stream, asio::buffer(t.text.data() + t.sent, n),
                      [self, n](const boost::system::error_code& wec, std::size_t) {
                        if (wec || self->_closed) return self->closeNow();
                        self->_trickle->sent += n;
                        self->writePiece();
                      });
  });
}

void HttpSession::holdUntilPeerCloses() {
  // Nothing is written; the reads serve only to notice that the peer has closed, however long that
  // takes.
  _stream.expires_never();
  discardUntilPeerCloses();
}

void HttpSession::discardUntilPeerCloses() {
  // The caller's deadline decides how long this loop may last: none for a hold, kLinger after a
  // final reply.
  _stream.async_read_some(asio::buffer(_sink),
                          [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) {
                            if (!ec && !self->_closed) return self->discardUntilPeerCloses();
                            self->closeNow();
                          });
}

void HttpSession::upgrade(HttpRequest request) {
  // From here closeNow() leaves the moved-from stream alone, should shutdown() still reach this
  // session.
  _closed = true;  // the stream moves to the socket session
  auto socket = std::make_shared<SocketSession>(_core, std::move(_stream), _core.nextSocketId());
  _core.track(socket);
  socket->start(std::move(request));
}

void HttpSession::cutOff(const boost::system::error_code& ec) {
  // Only a request that ran out of time is logged; a peer that broke off is closed quietly.
  if (ec == beast::error::timeout) {
    _core.refusals().add("connection closed",
                         "request not complete within " + std::to_string(_core.limits().requestTime.count()) + " ms");
  }
  closeNow();
}

void HttpSession::release() {
  if (!_held) return;
  // Cleared first, so a timer and a later close together give the place back once.
  _held = false;
  _core.releaseHold();
}

void HttpSession::closeNow() {
  // Comes before the _closed test, so a place still held is returned even on a repeated close.
  release();
  if (_closed) return;
  // Set before the cancellations, whose handlers run later and must find the session closed.
  _closed = true;
  boost::system::error_code ec;
  _timer.cancel();
  _stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  _stream.close();
}

// Closes at once, even in the middle of a reply, just as forceClose() does.
void HttpSession::shutdown() { closeNow(); }

void HttpSession::forceClose() { closeNow(); }

}  // namespace devserver::net
