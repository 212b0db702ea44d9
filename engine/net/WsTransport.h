#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WsAddress.h"
#include "engine/net/WsListener.h"

namespace engine {

// What a transport reports; Closed and Failed end the connection (one of them, once).
struct WsEvent {
  enum class Kind { Opened, Message, Closed, Failed };
  Kind kind = Kind::Closed;
  std::vector<std::uint8_t> bytes;
  bool binary = false;
  WsError error = WsError::Other;
};

// One connection for a WsClient: Boost.Beast by default, a fake in unit tests. Its sink may be called on any
// thread; destroying the transport stops it, and the sink is not called after the destructor returns.
class WsTransport {
 public:
  using Sink = std::function<void(WsEvent event)>;

  virtual ~WsTransport() = default;
  virtual void start(const WsAddress& address, const std::vector<std::string>& protocols, Sink sink) = 0;
  virtual void send(std::vector<std::uint8_t> bytes, bool binary) = 0;
  // A normal close; the end is reported through the sink.
  virtual void close() = 0;
};

using WsTransportFactory = std::function<std::unique_ptr<WsTransport>()>;

}  // namespace engine
