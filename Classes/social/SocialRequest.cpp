/*
 * Supports the send template with the spinner, the common request data and reads from an answered
 * request. A handler must end the spinner itself, since send does so only when the sender is gone.
 */
#include "social/SocialRequest.h"

#include "runtime/GameManager.h"
#include "social/SocialJson.h"

namespace social_request {

namespace {

// A response without a request gives null data, so the readers below keep their -1.
const Json::Value& requestData(JsonResponse* response) {
  JsonRequest* request = response ? response->getRequest() : nullptr;
  return request ? request->getData() : Json::Value::nullSingleton();
}

}  // namespace

void showSpinner() { GameManager::sharedGameManager()->showActivityIndicator(); }

void endSpinner() { GameManager::sharedGameManager()->hideActivityIndicator(); }

Json::Value playerData(std::int64_t id, int type) {
  Json::Value data(Json::objectValue);
  data["player_id"] = Json::Int64(id);
  if (type >= 0) data["type"] = type;
  return data;
}

std::int64_t playerIdOf(JsonResponse* response) {
  std::int64_t id = -1;
  social_json::readInt64(requestData(response), "player_id", id);
  return id;
}

int typeOf(JsonResponse* response) {
  int type = -1;
  social_json::readInt(requestData(response), "type", type);
  return type;
}

bool succeeded(JsonResponse* response) {
  // Without a response the shared check is not run, so no error is shown.
  if (!response) return false;
  return GameManager::sharedGameManager()->checkResponseCode(response->getErrCode(), response->getErrMsg(), nullptr);
}

}  // namespace social_request
