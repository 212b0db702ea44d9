#pragma once

#include "base/CallbackHelper.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/ConfirmDialog.h"

// The consecutive-login reward calendar shown after entering the game: the first-week variant below 8
// consecutive logins, else the default one. Its confirm hands over to the caller's callback, which closes it.
class ContinueRewardLayer : public ConfirmDialog {
 public:
  static constexpr const char* kFirstWeekLayout = "CCBPublish/CCB/Bonus_FirstLogin.ccbi";
  static constexpr const char* kDefaultLayout = "CCBPublish/CCB/Bonus_DefaultLogin.ccbi";

  // Null when the layout's root is no calendar.
  static ContinueRewardLayer* make();
  static ContinueRewardLayer* create();

  // Retained; scheduled once for the next frame on confirm, then released.
  void setCompletedCallback(CallbackHelper* callback) { _completed = callback; }
  void confirmClicked(engine::Node* sender, int events);

  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;

 private:
  engine::Retained<CallbackHelper> _completed;
};

class ContinueRewardLayerLoader
    : public NodeLoader<ContinueRewardLayerLoader, ContinueRewardLayer, engine::LayerBuilder> {};
