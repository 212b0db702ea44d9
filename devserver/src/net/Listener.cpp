#include "devserver/src/net/Listener.h"

#include "devserver/src/net/HttpSession.h"
#include "devserver/src/net/ServerCore.h"
#include "devserver/src/net/Session.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/write.hpp>

#include <array>

#include <stdexcept>
#include <string>

namespace devserver::net {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Connections over the HTTP bound whose request is read and answered 503; past these they are answered 503 at
// once (a silent peer among them holds its place a second at most); past those too, answered in passing.
constexpr std::size_t kRefusedReading = 64;
constexpr std::size_t kRefusedAtOnce = 1024;

// The refusal without a session: what the peer already sent is read first (so closing sends no reset over
// it), the answer goes into the socket's buffer, and the connection ends.
void answerInPassing(tcp::socket& socket, const std::string& answer) {
  boost::system::error_code ec;
  socket.non_blocking(true, ec);
  std::array<char, 4096> sink;
  while (!ec && socket.read_some(asio::buffer(sink), ec) > 0) {
  }
  ec.clear();
  asio::write(socket, asio::buffer(answer), ec);
  socket.shutdown(tcp::socket::shutdown_send, ec);
  socket.close(ec);
}

}  // namespace

Listener::Listener(ServerCore& core, std::uint16_t port) : _core(core), _acceptor(core.io()) {
  boost::system::error_code ec;
  tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
  _acceptor.open(endpoint.protocol(), ec);
  if (!ec) _acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) _acceptor.bind(endpoint, ec);
  if (!ec) _acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec)
    throw std::runtime_error("devserver: cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + ec.message());
}

std::uint16_t Listener::port() const {
  boost::system::error_code ec;
  return _acceptor.local_endpoint(ec).port();
}

void Listener::run() { accept(); }

void Listener::close() {
  boost::system::error_code ec;
  _acceptor.close(ec);
}

void Listener::accept() {
  _acceptor.async_accept([self = shared_from_this()](const boost::system::error_code& ec, tcp::socket socket) {
    self->onAccept(ec, std::move(socket));
  });
}

void Listener::onAccept(const boost::system::error_code& ec, tcp::socket socket) {
  if (ec == asio::error::operation_aborted || !_acceptor.is_open()) return;
  if (!ec) {
    boost::system::error_code peerEc;
    auto peer = socket.remote_endpoint(peerEc);
    bool loopback = !peerEc && peer.address().is_loopback();
    if (!loopback || _core.stopping()) {
      if (!_core.stopping()) _core.refusals().add("connection refused", "non-loopback peer");
      socket.close(peerEc);
    } else if (_core.liveSessions(Session::Kind::Http) < _core.limits().httpConnections) {
      auto session = std::make_shared<HttpSession>(_core, std::move(socket));
      _core.track(session);
      session->run();
    } else if (_core.liveSessions(Session::Kind::Refused) < kRefusedReading) {
      // Over the bound the peer still learns why: its request is read and answered 503.
      auto session = std::make_shared<HttpSession>(_core, std::move(socket));
      _core.track(session);
      session->refuse();
    } else if (_core.liveSessions(Session::Kind::RefusedAtOnce) < kRefusedAtOnce) {
      auto session = std::make_shared<HttpSession>(_core, std::move(socket));
      _core.track(session);
      session->refuseAtOnce();
    } else {
      _core.refusals().add("connection refused", "too many connections, answered 503 in passing");
      answerInPassing(socket, _core.http().refuseInPassing());
    }
  }
  accept();
}

}  // namespace devserver::net
