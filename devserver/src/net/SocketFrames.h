#pragma once

#include "devserver/FrameMode.h"

#include <json/value.h>

#include <string>

namespace devserver::net {

// One outgoing WebSocket message.
struct SocketFrame {
  std::string payload;
  bool binary = false;
  bool push = false;  // pushes may be dropped when the peer falls behind; replies never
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
