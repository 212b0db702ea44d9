#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <memory>

namespace devserver::net {

class ServerCore;

// Accepts loopback connections on 127.0.0.1 and hands each to an HTTP session.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  // Binds now; throws std::runtime_error when it cannot.
  Listener(ServerCore& core, std::uint16_t port);
  std::uint16_t port() const;
  void run();
  void close();

 private:
  void accept();
  void onAccept(const boost::system::error_code& ec, boost::asio::ip::tcp::socket socket);

  ServerCore& _core;
  boost::asio::ip::tcp::acceptor _acceptor;
};

}  // namespace devserver::net
