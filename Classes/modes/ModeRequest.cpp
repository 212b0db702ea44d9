/*
 * Creates a JsonRequest and fills in its type, codec and data without sending it.
 */
#include "modes/ModeRequest.h"

#include "net/JsonRequest.h"

JsonRequest* makeModeRequest(const std::string& type, const Json::Value& data) {
  JsonRequest* request = JsonRequest::create();
  request->setType(type);
  request->setCodec(1);
  request->setData(data);
  return request;
}
