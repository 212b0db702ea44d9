/*
 * Keeps an ordered list of listeners that may change during a delivery, because delivery walks a
 * retained copy.
 */
#include "net/JsonResponseListeners.h"

JsonResponseListeners* JsonResponseListeners::create() {
  auto* listeners = new JsonResponseListeners();
  listeners->autorelease();
  return listeners;
}

void JsonResponseListeners::add(JsonResponseHandler handler) {
  _listeners.emplace_back(JsonResponseListener::create(std::move(handler)));
}

void JsonResponseListeners::clear() {
  // Marked before the list is emptied: a running callAll() still holds these listeners in its copy
  // and checks this flag.
  for (auto& listener : _listeners) listener->setRemoved();
  _listeners.clear();
}

void JsonResponseListeners::callAll(WebSocketDelegate* delegate, JsonResponse* response) const {
  const List snapshot = _listeners;
  for (const auto& listener : snapshot)
    if (!listener->removed()) listener->call(delegate, response);
}
