/*
 * Makes autoreleased listeners, so a caller that keeps one must retain it.
 */
#include "net/JsonResponseListener.h"

JsonResponseListener* JsonResponseListener::create(JsonResponseHandler handler) {
  auto* listener = new JsonResponseListener(std::move(handler));
  listener->autorelease();
  return listener;
}
