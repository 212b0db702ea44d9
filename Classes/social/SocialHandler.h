#pragma once

#include "engine/base/RefCounted.h"

class WebSocketDelegate;
class JsonResponse;

// The social push handler: made once at start-up, when it registers its listeners of the WebSocket channel's
// answers and pushes, for the life of the process. It keeps the friend lists current whatever screen sent the
// request.
class SocialHandler : public engine::RefCounted {
 public:
  static SocialHandler* share();

  // The social start-up answer: the friend lists.
  void ListenerSyncData(WebSocketDelegate* delegate, JsonResponse* response);
  // A follow answer: a mutual relation makes the player a friend.
  void ListenerSocailFollow(WebSocketDelegate* delegate, JsonResponse* response);

 private:
  SocialHandler() = default;
};
