#pragma once

#include <cstdint>

#include <json/value.h>

#include "engine/base/RefCounted.h"

class WebSocketDelegate;
class JsonResponse;

// The social push handler: made once at start-up, when it registers its listeners of the WebSocket channel's
// answers and pushes, for the life of the process. Whatever screen sent the request, it keeps the friend lists,
// the message store and the social counters current, and hands every paid look's balances to the player.
class SocialHandler : public engine::RefCounted {
 public:
  static SocialHandler* share();
  // The handler stops listening and goes; the next share() makes it again, as at start-up.
  static void purgeShared();
  ~SocialHandler() override;

  // The channel has opened: the store's area for this player, then the social sync.
  void open(WebSocketDelegate* delegate, JsonResponse* response);
  // The sync: counters, friend lists, acknowledgement of the messages, the store rebuilt.
  void ListenerSyncData(WebSocketDelegate* delegate, JsonResponse* response);
  // A follow answer: a mutual relation makes the player a friend, greeted by a message.
  void ListenerSocailFollow(WebSocketDelegate* delegate, JsonResponse* response);
  void ListenerSocailUnfollow(WebSocketDelegate* delegate, JsonResponse* response);
  void ListenerSocialIgnore(WebSocketDelegate* delegate, JsonResponse* response);
  void ListenerSocialFan(WebSocketDelegate* delegate, JsonResponse* response);
  void ListenerSocialUnfan(WebSocketDelegate* delegate, JsonResponse* response);
  // Pushed messages: texts stored, requests filed or accepted, removals applied; every id acknowledged.
  void ListenerMessage(WebSocketDelegate* delegate, JsonResponse* response);
  // A lineup answer's new balances of gems, gold and the observing item.
  void ListenerCheckPlayer(WebSocketDelegate* delegate, JsonResponse* response);

 private:
  SocialHandler() = default;
  // Stores the answer's "social_version" when present.
  static void keepVersion(JsonResponse* response);
  // The new friend and its greeting in the friend's conversation.
  static void addFriend(const Json::Value& row, std::int64_t friendId);
  static void acknowledge(const Json::Value& messages);
};
