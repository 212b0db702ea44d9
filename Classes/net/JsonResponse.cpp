#include "net/JsonResponse.h"

#include "net/JsonRequest.h"

namespace {

Json::Value errorEnvelope(int code, const char* desc) {
  Json::Value envelope(Json::objectValue);
  envelope["error"]["code"] = code;
  envelope["error"]["desc"] = desc ? desc : "";
  return envelope;
}

}  // namespace

JsonResponse::JsonResponse(int code, const char* desc) : JsonPacketx(errorEnvelope(code, desc)) {}

JsonResponse::JsonResponse(Json::Value envelope) : JsonPacketx(std::move(envelope)) {}

JsonResponse* JsonResponse::create(JsonRequest* request, JsonResponse* response) {
  auto* link = new JsonResponse();
  link->_request = request;
  link->_response = response;
  link->autorelease();
  return link;
}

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
