#pragma once

#include <string>

#include <json/value.h>

#include "net/JsonPacketx.h"

class JsonRequest;

// A reply or push of the WebSocket JSON channel, or one of the channel's own error responses. A link made by
// create() has no envelope of its own: it holds the request it answers and the response it wraps, and its
// getters read the last link of that chain. Main thread only.
class JsonResponse : public JsonPacketx {
 public:
  // Envelope {"error": {"code": code, "desc": desc}}; made with one reference.
  JsonResponse(int code, const char* desc);
  // A frame's envelope, already checked to be an object; made with one reference.
  explicit JsonResponse(Json::Value envelope);
  // The same, read over spareEnvelope(); with keep, the envelope is the spare again once the response is gone.
  JsonResponse(std::unique_ptr<Json::Value> envelope, bool keep);
  ~JsonResponse() override;
  // The envelope of the last kept response to go, for the next frame to be read over (the frames of a type come
  // in one shape, whose members need not be built and freed again); a null value when there is none.
  static std::unique_ptr<Json::Value> spareEnvelope();
  // Autoreleased link holding both (either may be null).
  static JsonResponse* create(JsonRequest* request, JsonResponse* response);

  // "id" of the last link, 0 when absent.
  int getId() const;
  std::string getType() const;
  int getErrCode() const;
  std::string getErrMsg() const;
  // "data" of the last link; a null value when it has none.
  const Json::Value& getData() const;

  // The request this link answers; null for frames and error responses.
  JsonRequest* getRequest() const { return _request.get(); }

 private:
  JsonResponse() = default;
  const JsonResponse& last() const;

  engine::Retained<JsonRequest> _request;
  engine::Retained<JsonResponse> _response;
  bool _keep = false;
};
