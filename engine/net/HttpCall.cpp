/*
 * Gives the methods their HTTP names and builds autoreleased calls, which a caller must retain to
 * keep.
 */
#include "engine/net/HttpCall.h"

namespace engine {

const char* httpMethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
    case HttpMethod::Delete:
      return "DELETE";
  }
  return "GET";
}

HttpCall* HttpCall::create() {
  auto* call = new HttpCall();
  call->autorelease();
  return call;
}

void HttpCall::setCallback(RefCounted* target, Callback fn) {
  _target = WeakRef<RefCounted>(target);
  // Tells a call set without a target from one whose target has died.
  _hasTarget = target != nullptr;
  _callback = std::move(fn);
}

}  // namespace engine
