#pragma once

#include <memory>

#include "engine/net/WsTransport.h"

namespace engine {

// The Boost.Beast transport: one worker thread per connection running connect, handshakes, the read loop and
// the write queue, all on one strand; a send runs its part on the caller's thread when the strand is free.
// wss:// uses OpenSSL with peer and host verification.
class BeastWsTransport : public WsTransport {
 public:
  BeastWsTransport();
  ~BeastWsTransport() override;

  void start(const WsAddress& address, const std::vector<std::string>& protocols, Sink sink) override;
  void send(std::vector<std::uint8_t> bytes, bool binary) override;
  void close() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
