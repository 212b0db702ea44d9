/*
 * Builds responses that own an envelope, and links that answer from the end of their chain. A kept
 * response leaves its envelope in a per-thread slot when destroyed, and spareEnvelope() takes it
 * out for reuse.
 */
#include "net/JsonResponse.h"

#include "net/JsonRequest.h"

namespace {

Json::Value errorEnvelope(int code, const char* desc) {
  Json::Value envelope(Json::objectValue);
  envelope["error"]["code"] = code;
  // A null desc becomes empty text, since JsonCpp does not accept a null C string.
  envelope["error"]["desc"] = desc ? desc : "";
  return envelope;
}

std::unique_ptr<Json::Value>& spare() {
  thread_local std::unique_ptr<Json::Value> envelope;
  return envelope;
}

}  // namespace

JsonResponse::JsonResponse(int code, const char* desc) : JsonPacketx(errorEnvelope(code, desc)) {}

JsonResponse::JsonResponse(Json::Value envelope) : JsonPacketx(std::move(envelope)) {}

JsonResponse::JsonResponse(std::unique_ptr<Json::Value> envelope, bool keep)
    : JsonPacketx(std::move(envelope)), _keep(keep) {}

JsonResponse::~JsonResponse() {
  // The base class still holds the envelope at this point; a spare already in the slot is replaced
  // and freed.
  if (_keep && _envelope) spare() = std::move(_envelope);
}

std::unique_ptr<Json::Value> JsonResponse::spareEnvelope() {
  std::unique_ptr<Json::Value>& kept = spare();
  // Moving out empties the slot, so one envelope is not handed out twice. It still carries its old
  // contents.
  return kept ? std::move(kept) : std::make_unique<Json::Value>();
}

JsonResponse* JsonResponse::create(JsonRequest* request, JsonResponse* response) {
  auto* link = new JsonResponse();
  link->_request = request;
  link->_response = response;
  link->autorelease();
  return link;
}

// A link wrapping a null response is its own last link and has no envelope, so its getters give 0,
// empty text or a null value.
const JsonResponse& JsonResponse::last() const {
  const JsonResponse* link = this;
  while (link->_response) link = link->_response.get();
  return *link;
}

int JsonResponse::getId() const { return last()._getId(); }

std::string JsonResponse::getType() const { return last()._getType(); }

int JsonResponse::getErrCode() const { return last()._getErrCode(); }

std::string JsonResponse::getErrMsg() const { return last()._getErrMsg(); }

const Json::Value& JsonResponse::getData() const { return last().member("data"); }
