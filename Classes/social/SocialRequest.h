#pragma once

#include <json/value.h>

#include <cstdint>

#include "engine/base/RefCounted.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"

// The requests the social screens and dialogs send: each after the spinner is shown, each answer handed to the
// sender while it lives (the spinner ends either way), and what an answer handler reads back from its request.
namespace social_request {

void showSpinner();
// Removes the spinner the request showed.
void endSpinner();

// Sends the request with the spinner up; the handler runs while the target lives.
template <class T>
void send(T* target, const char* type, const Json::Value& data, bool codec,
          void (T::*handler)(WebSocketDelegate*, JsonResponse*)) {
  JsonRequest* request = JsonRequest::create();
  request->setType(type);
  request->setData(data);
  if (codec) request->setCodec(1);
  engine::WeakRef<T> sender(target);
  request->setResponseCallback([sender, handler](WebSocketDelegate* channel, JsonResponse* response) {
    if (T* alive = sender.get())
      (alive->*handler)(channel, response);
    else
      endSpinner();
  });
  showSpinner();
  WebSocketDelegate::share()->sendJsonRequest(request);
}

// {"player_id": id}, plus "type" when it is 0 or more.
Json::Value playerData(std::int64_t id, int type = -1);
// The "player_id" of the request the response answers; -1 when it has none.
std::int64_t playerIdOf(JsonResponse* response);
// The "type" of that request's data; -1 when it has none.
int typeOf(JsonResponse* response);
// The shared reply check: true for a success; an error is shown (code 5 returns to login).
bool succeeded(JsonResponse* response);

}  // namespace social_request
