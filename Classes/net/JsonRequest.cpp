/*
 * Fills in a request's envelope, numbers it from a counter shared by the process, and runs its
 * handlers when a response is passed in.
 */
#include "net/JsonRequest.h"

int JsonRequest::packet_id = 1;

JsonRequest* JsonRequest::create() {
  auto* request = new JsonRequest();
  request->autorelease();
  return request;
}

void JsonRequest::setType(const std::string& type) { (*_envelope)["type"] = type; }

void JsonRequest::setCodec(int codec) { (*_envelope)["codec"] = codec; }

void JsonRequest::setData(const Json::Value& data) { (*_envelope)["data"] = data; }

void JsonRequest::setResponseCallback(Callback fn) {
  if (!fn) return;
  takeNextId();
  _callback = std::move(fn);
}

// The first request gets 1 and leaves the counter at 2; calling this again on a request overwrites
// its earlier id.
void JsonRequest::takeNextId() { (*_envelope)["id"] = packet_id++; }

void JsonRequest::performCallback(WebSocketDelegate* delegate, JsonResponse* response) {
  // Held for the call: a handler may drop the last reference to this request.
  engine::Retained<JsonRequest> self(this);
  _handler(delegate, response);
  if (_callback) _callback(delegate, response);
}

int JsonRequest::getId() const { return _getId(); }
