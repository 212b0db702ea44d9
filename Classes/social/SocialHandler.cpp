#include "social/SocialHandler.h"

#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "social/FriendsModel.h"
#include "social/SocialNames.h"

namespace {

constexpr int kMutual = 3;

}  // namespace

SocialHandler* SocialHandler::share() {
  // Never released: the channel's listeners hold it for the life of the process.
  static SocialHandler* handler = [] {
    auto* h = new SocialHandler();
    WebSocketDelegate::share()->listen(social_message::kSocialSyncAnswer, h, &SocialHandler::ListenerSyncData);
    WebSocketDelegate::share()->listen(social_message::kSocialFollowAnswer, h, &SocialHandler::ListenerSocailFollow);
    return h;
  }();
  return handler;
}

void SocialHandler::ListenerSyncData(WebSocketDelegate*, JsonResponse* response) {
  if (!response || response->getErrCode() != 0) return;
  const Json::Value& data = response->getData();
  if (data.isObject() && data.isMember("friends")) FriendsModel::share()->reset(data["friends"]);
}

void SocialHandler::ListenerSocailFollow(WebSocketDelegate*, JsonResponse* response) {
  if (!response || response->getErrCode() != 0) return;
  const Json::Value& data = response->getData();
  const Json::Value& player = data.isObject() ? data["player"] : Json::Value::nullSingleton();
  if (player.isObject() && player["status"].isInt() && player["status"].asInt() == kMutual)
    FriendsModel::share()->friends().add(player);
}
