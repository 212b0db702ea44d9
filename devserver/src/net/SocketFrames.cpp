/*
 * Writes a JSON message to text once, then frames that text as it is or compressed; compressed
 * payloads are marked binary, plain ones are not. The frame mode picks the form in one builder,
 * while the others each force one. All of them leave the push flag and the piece size at their
 * defaults, so a droppable or slowly sent frame needs those set on the result.
 */
#include "devserver/src/net/SocketFrames.h"

#include "devserver/src/net/Compression.h"
#include "devserver/src/net/JsonText.h"

#include <utility>

namespace devserver::net {

namespace {

constexpr const char* kRequestPrefix = "CSQ_";
constexpr const char* kReplyPrefix = "CSA_";

}  // namespace

SocketFrame SocketFrames::encode(const Json::Value& message, FrameMode mode) {
  switch (mode.kind()) {
    case FrameMode::Kind::Text:
      break;
    case FrameMode::Kind::Zlib:
      return zlib(message);
    case FrameMode::Kind::Gzip:
      return gzip(message);
    // The size compared is that of the uncompressed JSON, and a message exactly at the threshold
    // stays text.
    case FrameMode::Kind::ZlibOver: {
      std::string json = JsonText::write(message);
      if (json.size() > mode.threshold()) return SocketFrame{zlibBytes(json), true, false};
      return text(std::move(json));
    }
  }
  return text(JsonText::write(message));
}

SocketFrame SocketFrames::zlib(const Json::Value& message) {
  return SocketFrame{zlibBytes(JsonText::write(message)), true, false};
}

SocketFrame SocketFrames::gzip(const Json::Value& message) {
  return SocketFrame{gzipBytes(JsonText::write(message)), true, false};
}

SocketFrame SocketFrames::text(std::string payload) { return SocketFrame{std::move(payload), false, false}; }

std::string SocketFrames::replyType(const std::string& requestType) {
  std::string prefix = kRequestPrefix;
  // compare stops at the end of a shorter name, so "CS" does not match and becomes "CSA_CS".
  if (requestType.compare(0, prefix.size(), prefix) == 0) return kReplyPrefix + requestType.substr(prefix.size());
  return kReplyPrefix + requestType;
}

Json::Value SocketFrames::push(const std::string& type, const Json::Value& data) {
  Json::Value message(Json::objectValue);
  message["type"] = type;
  message["data"] = data;
  return message;
}

}  // namespace devserver::net
