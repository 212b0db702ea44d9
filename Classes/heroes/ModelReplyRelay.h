#pragma once

#include <functional>
#include <memory>
#include <string>

#include <json/forwards.h>

#include "net/GameHttpObjectDelegate.h"

// Hands a model's replies to the model, and outlives it while a request is in flight: a reply that comes after
// the model's last holder has gone goes to the orphan handler instead, so a change the server applied still
// reaches the player. Held by shared pointer; main thread only.
class ModelReplyRelay final : public GameHttpObjectDelegate {
 public:
  using OrphanHandler = std::function<void(int code, const std::string& tag, const Json::Value& reply)>;

  static std::shared_ptr<ModelReplyRelay> make(std::weak_ptr<GameHttpObjectDelegate> model, OrphanHandler orphan);

  // Call before each request: the relay keeps itself alive until every reply has come.
  void sending();

  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override;

 private:
  ModelReplyRelay(std::weak_ptr<GameHttpObjectDelegate> model, OrphanHandler orphan)
      : _model(std::move(model)), _orphan(std::move(orphan)) {}

  std::weak_ptr<GameHttpObjectDelegate> _model;
  OrphanHandler _orphan;
  std::weak_ptr<ModelReplyRelay> _weakSelf;
  std::shared_ptr<ModelReplyRelay> _self;  // set while a request is in flight
  int _pending = 0;
};
