#pragma once

#include <string>

#include "base/CallbackHelper.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/ConfirmDialog.h"

namespace engine {
class HttpService;
class HttpResult;
}  // namespace engine

// The daily-reward dialog that claims the reward itself: its confirm posts the claim once at a time, shows
// the drops on its parent and hands over to the caller's callback, which closes it. A refusal shows the
// server's text and keeps the dialog for another try.
class DailyRewardLayer : public ConfirmDialog {
 public:
  static constexpr const char* kServlet = "RoleBaseServlet";
  static constexpr const char* kEventReason = "每日奖励";

  static DailyRewardLayer* create();

  // Retained; scheduled once for the next frame after a claim, then released.
  void setCompletedCallback(CallbackHelper* callback) { _completed = callback; }
  void confirmClicked(engine::Node* sender, int events);
  void recv(engine::HttpService* client, const engine::HttpResult& response);
  bool isRequesting() const { return _requesting; }

  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;

 private:
  engine::Retained<CallbackHelper> _completed;
  bool _requesting = false;
};

class DailyRewardLayerLoader : public NodeLoader<DailyRewardLayerLoader, DailyRewardLayer, engine::LayerBuilder> {};
