#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/net/WsListener.h"
#include "engine/net/WsTransport.h"

namespace engine {

enum class WsState { Connecting, Open, Closing, Closed };

// A WebSocket client: the connection runs on a worker of its own, events reach the listener on the main thread
// through the main queue. Main thread only.
class WsClient : public RefCounted {
 public:
  // Messages past this size fail the connection with WsError::Other.
  static constexpr std::size_t kMaxMessageBytes = 16u * 1024 * 1024;
  // Connecting and both handshakes must finish within this, else WsError::Timeout.
  static constexpr int kConnectTimeoutSeconds = 10;
  // After our close frame (close(), or a frame that broke the protocol) the peer has this long to answer and
  // end the connection; else it is dropped with WsError::Other.
  static constexpr int kCloseTimeoutSeconds = 3;

  static WsClient* create();
  ~WsClient() override;

  // Starts connecting; false for a malformed address or when not closed. The listener is not retained.
  bool open(const std::string& url, WsListener* listener, const std::vector<std::string>& protocols = {});
  WsState state() const { return _state; }
  // False unless open.
  bool sendText(const std::string& text);
  bool sendBinary(const std::vector<std::uint8_t>& bytes);
  void close();

  // Makes the transports of clients opened afterwards; an empty factory restores Boost.Beast.
  static void setTransportFactory(WsTransportFactory factory);

 private:
  WsClient();
  // Stops the worker and drops what it has not delivered (destruction and App::shutdown).
  void stop();
  void handle(WsEvent event);
  void end(const WsEvent& event);

  WsState _state = WsState::Closed;
  WsListener* _listener = nullptr;  // not retained
  std::string _logUrl;              // redacted
  std::unique_ptr<WsTransport> _transport;
  // Events posted by the current transport carry this; a reset drops what is still queued.
  std::shared_ptr<int> _generation;
};

}  // namespace engine
