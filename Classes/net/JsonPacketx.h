#pragma once

#include <memory>
#include <string>

#include <json/value.h>

#include "engine/base/RefCounted.h"

// One message of the WebSocket JSON channel: its envelope {"type", "id", "codec", "data", "error"}, or none.
// Main thread only.
class JsonPacketx : public engine::RefCounted {
 public:
  // "type", or empty when absent or not a text.
  std::string _getType() const;
  // "id", or 0 when absent or not an integer.
  int _getId() const;
  // "error"."code", or 0 when absent or not an integer.
  int _getErrCode() const;
  // "error"."desc", or empty when absent or not a text.
  std::string _getErrMsg() const;
  // The envelope as compact JSON, "data" an empty object when it has none; empty without an envelope.
  std::string _toString();

  bool hasEnvelope() const { return static_cast<bool>(_envelope); }

 protected:
  // With text, the envelope is what the JSON reader makes of it; with null, an empty envelope.
  explicit JsonPacketx(const char* text);
  explicit JsonPacketx(Json::Value envelope);
  explicit JsonPacketx(std::unique_ptr<Json::Value> envelope) : _envelope(std::move(envelope)) {}
  // No envelope.
  JsonPacketx() = default;

  // A member of the envelope, or a null value.
  const Json::Value& member(const char* name) const;

  std::unique_ptr<Json::Value> _envelope;
};
