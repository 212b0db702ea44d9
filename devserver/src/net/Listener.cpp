#include "devserver/src/net/Listener.h"

#include "devserver/src/net/HttpSession.h"
#include "devserver/src/net/ServerCore.h"
#include "devserver/src/net/Session.h"

#include <boost/asio/ip/address_v4.hpp>

#include <stdexcept>
#include <string>

namespace devserver::net {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Connections over the HTTP bound answered 503 at once; past these they are closed unanswered.
constexpr std::size_t kRefusedAtOnce = 64;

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
    } else if (_core.liveSessions(Session::Kind::Refused) < kRefusedAtOnce) {
      // Over the bound the peer still learns why: its request is read and answered 503.
      auto session = std::make_shared<HttpSession>(_core, std::move(socket));
      _core.track(session);
      session->refuse();
    } else {
      _core.refusals().add("connection refused", "too many connections, closed unanswered");
      socket.close(peerEc);
    }
  }
  accept();
}

}  // namespace devserver::net
