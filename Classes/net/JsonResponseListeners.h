#pragma once

#include <vector>

#include "engine/base/RefCounted.h"
#include "net/JsonResponseListener.h"

// The listeners of one message type, in the order they registered.
class JsonResponseListeners : public engine::RefCounted {
 public:
  using List = std::vector<engine::Retained<JsonResponseListener>>;

  // Autoreleased.
  static JsonResponseListeners* create();

  // A second registration of the same pair is a second listener.
  void add(JsonResponseHandler handler);
  // Removes every listener with that target and member.
  template <class T>
  void remove(T* target, JsonResponseHandler::Member<T> member) {
    for (auto it = _listeners.begin(); it != _listeners.end();) {
      if ((*it)->handler().is(target, member)) {
        (*it)->setRemoved();
        it = _listeners.erase(it);
      } else {
        ++it;
      }
    }
  }
  void clear();
  bool empty() const { return _listeners.empty(); }
  std::size_t size() const { return _listeners.size(); }
  // Calls each listener as the list stands now; one removed meanwhile is skipped, one added waits.
  void callAll(WebSocketDelegate* delegate, JsonResponse* response) const;

 private:
  JsonResponseListeners() = default;
  List _listeners;
};
