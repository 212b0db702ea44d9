#pragma once

#include "engine/base/RefCounted.h"
#include "net/JsonResponseHandler.h"

// One listener of a channel message type: a target (retained) and its member function.
class JsonResponseListener : public engine::RefCounted {
 public:
  // Autoreleased.
  static JsonResponseListener* create(JsonResponseHandler handler);

  void call(WebSocketDelegate* delegate, JsonResponse* response) const { _handler(delegate, response); }
  const JsonResponseHandler& handler() const { return _handler; }
  // Set when it is taken off its list, so a delivery already under way skips it.
  void setRemoved() { _removed = true; }
  bool removed() const { return _removed; }

 private:
  explicit JsonResponseListener(JsonResponseHandler handler) : _handler(std::move(handler)) {}
  JsonResponseHandler _handler;
  bool _removed = false;
};
