#pragma once

#include <string>

#include <json/forwards.h>

// What a model implements to hear the answers of its servlet requests, on the main thread.
class GameHttpObjectDelegate {
 public:
  // code: the server's "errorCode"."code" (0 = success), -1 transport failure, -2 body not JSON. tag as sent.
  // reply: the parsed reply, null for the client codes.
  virtual void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) = 0;

 protected:
  // Models are owned through their own type, never deleted through this interface.
  ~GameHttpObjectDelegate() = default;
};
