#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class WsClient;

enum class WsError { Timeout, ConnectionFailed, Other };

const char* wsErrorName(WsError error);

// Receives a WsClient's events on the main thread, in order. A failure gives onError, then onClose;
// onClose comes once per open.
class WsListener {
 public:
  virtual ~WsListener() = default;
  virtual void onOpen(WsClient* client) = 0;
  // One whole message.
  virtual void onMessage(WsClient* client, const std::vector<std::uint8_t>& bytes, bool isBinary) = 0;
  virtual void onClose(WsClient* client) = 0;
  virtual void onError(WsClient* client, WsError error) = 0;
};

}  // namespace engine
