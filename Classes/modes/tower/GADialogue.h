#pragma once

#include <string>

#include "base/CallbackHelper.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/DialogLayer.h"

// The tower's confirm pop-up of one kind: "CallFriend", "UncallFriend", "InviteFriend", "Reset" (with the
// resets left) or "Revive" (with the free revivals left or the price). Either button closes it and runs its
// callback on the next frame.
class GADialogue : public DialogLayer, public engine::ActionBinder {
 public:
  // Null for another kind or a layout that is not this dialog.
  static GADialogue* make(const std::string& kind);
  static GADialogue* create();

  void setConfirmCallback(CallbackHelper* callback) { _confirm = callback; }
  void setBackCallback(CallbackHelper* callback) { _back = callback; }
  void onClickConfirm(engine::Node* sender);
  void onClickBack(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;

 private:
  void close(engine::Retained<CallbackHelper>& callback);
  void fillReset();
  void fillRevive();

  engine::Retained<CallbackHelper> _confirm;
  engine::Retained<CallbackHelper> _back;
};

class GADialogueLoader : public NodeLoader<GADialogueLoader, GADialogue, engine::LayerBuilder> {};
