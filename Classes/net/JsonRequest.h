#pragma once

#include <functional>
#include <string>

#include <json/value.h>

#include "net/JsonPacketx.h"
#include "net/JsonResponseHandler.h"

class WebSocketDelegate;
class JsonResponse;

// A request of the WebSocket JSON channel with its reply handlers. A request takes an id only when a handler is
// set, and only a request with an id is answered to it. Main thread only.
class JsonRequest : public JsonPacketx {
 public:
  using Callback = std::function<void(WebSocketDelegate*, JsonResponse*)>;

  // The next request id of the process, from 1.
  static int packet_id;

  // Autoreleased, with an empty envelope, no id and no handler.
  static JsonRequest* create();

  void setType(const std::string& type);
  void setCodec(int codec);
  void setData(const Json::Value& data);
  // A new target is retained and gives the request the next id; the same target keeps its id; the member is
  // stored in every case.
  template <class T>
  void setResponseCallback(T* target, JsonResponseHandler::Member<T> member) {
    engine::RefCounted* next = target;
    if (next != _handler.target() && next) takeNextId();
    _handler = JsonResponseHandler(target, member);
  }
  // Gives the request the next id and keeps fn; an empty fn changes nothing.
  void setResponseCallback(Callback fn);
  // The target's member, then the callable, each when set.
  void performCallback(WebSocketDelegate* delegate, JsonResponse* response);

  // "id", or 0 when it has none.
  int getId() const;
  // "data" as set, which answer handlers read back; a null value when none was set.
  const Json::Value& getData() const { return member("data"); }

 private:
  JsonRequest() : JsonPacketx(nullptr) {}
  void takeNextId();

  JsonResponseHandler _handler;
  Callback _callback;
};
