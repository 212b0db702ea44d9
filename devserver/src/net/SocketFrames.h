#pragma once

#include "devserver/FrameMode.h"

#include <json/value.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace devserver::net {

// One outgoing WebSocket message.
struct SocketFrame {
  std::string payload;
  bool binary = false;
  bool push = false;  // pushes may be dropped when the peer falls behind; replies never
  // Above zero: sent as fragments of this many bytes, `pieceEvery` apart; such a frame holds a reply slot
  // until it is out or dropped.
  std::size_t pieceBytes = 0;
  std::chrono::milliseconds pieceEvery{0};
};

// The server's socket messages as frames.
class SocketFrames {
 public:
  static SocketFrame encode(const Json::Value& message, FrameMode mode);
  static SocketFrame zlib(const Json::Value& message);
  static SocketFrame gzip(const Json::Value& message);
  static SocketFrame text(std::string payload);
  // "CSQ_Name" -> "CSA_Name"; a name without "CSQ_" gets "CSA_" in front.
  static std::string replyType(const std::string& requestType);
  // {"type","data"} with no id.
  static Json::Value push(const std::string& type, const Json::Value& data);
};

}  // namespace devserver::net
