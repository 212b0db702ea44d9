#include "devserver/src/net/Listener.h"

#include "devserver/src/net/HttpSession.h"
#include "devserver/src/net/ServerCore.h"

#include <boost/asio/ip/address_v4.hpp>

#include <stdexcept>
#include <string>

namespace devserver::net {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

Listener::Listener(ServerCore& core, std::uint16_t port) : _core(core), _acceptor(core.io()) {
  boost::system::error_code ec;
  tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
  _acceptor.open(endpoint.protocol(), ec);
  if (!ec) _acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) _acceptor.bind(endpoint, ec);
  if (!ec) _acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) throw std::runtime_error("devserver: cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + ec.message());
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
    if (!loopback || _core.stopping() || _core.liveSessions() >= _core.limits().connections) {
      if (!_core.stopping()) _core.note(loopback ? "connection refused: too many connections" : "non-loopback peer refused");
      socket.close(peerEc);
    } else {
      auto session = std::make_shared<HttpSession>(_core, std::move(socket));
      _core.track(session);
      session->run();
    }
  }
  accept();
}

}  // namespace devserver::net
