#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/base/RefCounted.h"

class WebSocketDelegate;
class JsonResponse;

// An engine object and a member function of its class that takes a channel response. The object is retained
// for as long as the handler is kept. Handlers compare equal when object and member function are the same.
class JsonResponseHandler {
 public:
  template <class T>
  using Member = void (T::*)(WebSocketDelegate*, JsonResponse*);

  JsonResponseHandler() = default;
  template <class T>
  JsonResponseHandler(T* target, Member<T> member)
      : _target(target), _memberType(typeid(Member<T>)), _memberBytes(bytesOf(member)) {
    static_assert(std::is_base_of<engine::RefCounted, T>::value, "a handler's target is an engine object");
    if (target && member) _call = [target, member](WebSocketDelegate* d, JsonResponse* r) { (target->*member)(d, r); };
  }

  engine::RefCounted* target() const { return _target.get(); }
  explicit operator bool() const { return static_cast<bool>(_call); }
  void operator()(WebSocketDelegate* delegate, JsonResponse* response) const {
    if (_call) _call(delegate, response);
  }
  template <class T>
  bool is(T* target, Member<T> member) const {
    return _target.get() == static_cast<engine::RefCounted*>(target) && _memberType == typeid(Member<T>) &&
           _memberBytes == bytesOf(member);
  }

 private:
  // Room for a member-function pointer of any class kind.
  using Bytes = std::array<unsigned char, 2 * sizeof(void*) + sizeof(long)>;
  template <class M>
  static Bytes bytesOf(M member) {
    static_assert(sizeof(M) <= sizeof(Bytes), "member pointer too large");
    Bytes bytes{};
    std::memcpy(bytes.data(), &member, sizeof(M));
    return bytes;
  }

  engine::Retained<engine::RefCounted> _target;
  std::type_index _memberType = typeid(void);
  Bytes _memberBytes{};
  std::function<void(WebSocketDelegate*, JsonResponse*)> _call;
};
