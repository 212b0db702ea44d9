#pragma once

#include <memory>
#include <string>

#include <json/forwards.h>

#include "engine/base/RefCounted.h"
#include "net/GameHttpObjectDelegate.h"

namespace engine {
class HttpResult;
class HttpService;
}  // namespace engine

// Posts a model's servlet requests to the zone and hands each answer to the model, checked against the reply
// envelope. The model owns this object and is reached only through a weak pointer, so an answer that comes after
// the model is gone does nothing. Each request in flight keeps this object alive. Main thread only.
class GameHttpObject : public engine::RefCounted {
 public:
  // Autoreleased, bound to the delegate.
  static GameHttpObject* create(std::weak_ptr<GameHttpObjectDelegate> delegate);

  // Posts the body to the servlet of the zone, with the session; the tag comes back unchanged with the answer.
  // A body "data=<json>" travels with the JSON encoded as a form value.
  void send(std::string servlet, std::string tag, std::string body);
  // The completion of one request.
  void recv(engine::HttpService* client, const engine::HttpResult& response);

  // What a lost session does (tell the player and return to login): installed by the game manager, which sits
  // above the servlet road; without one the reply is only logged.
  using SessionLostHandler = void (*)(const std::string& desc);
  static void setSessionLostHandler(SessionLostHandler handler);

 private:
  explicit GameHttpObject(std::weak_ptr<GameHttpObjectDelegate> delegate) : _delegate(std::move(delegate)) {}
  // The server says the session is gone: the player is told and sent back to the login screen.
  static void onSessionLost(const std::string& desc);

  std::weak_ptr<GameHttpObjectDelegate> _delegate;
};
