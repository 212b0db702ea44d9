#pragma once

// The social push handler: made once at start-up, when it registers its listeners of the WebSocket
// channel's pushes (the social screens add them when they are built).
class SocialHandler {
 public:
  static SocialHandler* share();

 private:
  SocialHandler() = default;
};
