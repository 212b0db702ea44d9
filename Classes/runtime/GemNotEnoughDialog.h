#pragma once

#include <string>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TextLabel.h"
#include "runtime/DialogLayer.h"

// The not-enough-gems box: the price, the gems owned and the gems missing, with confirm and back buttons. Each
// button hides the box, runs its own callback once on the next frame, removes the box when auto-remove is on and
// completes it.
class GemNotEnoughDialog : public DialogLayer,
                           public engine::ActionBinder,
                           public engine::MemberBinder,
                           public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Tip_GemNotEnough.ccbi";

  static GemNotEnoughDialog* make();
  static GemNotEnoughDialog* make(int pay, int own);
  static GemNotEnoughDialog* create();
  bool init() override;
  GemNotEnoughDialog();

  void setPayGem(int pay, int own);
  // Retained; the one replaced is released.
  void setConfirmCallback(CallbackHelper* cb) { _confirmCallback = cb; }
  void setBackCallback(CallbackHelper* cb) { _backCallback = cb; }
  // Governs both buttons; off at creation.
  void setAutoRemoveFromParentUponConfirm(bool on) { _autoRemove = on; }

  void confirmClicked(engine::Node* sender, int events);
  void backClicked(engine::Node* sender, int events);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void press(engine::Retained<CallbackHelper>& callback);

  bool _autoRemove = false;
  engine::Retained<CallbackHelper> _confirmCallback;
  engine::Retained<CallbackHelper> _backCallback;
  engine::PushButton* _confirmButton = nullptr;  // not retained: parts of the layout tree
  engine::TextLabel* _messageLabel = nullptr;
  engine::TextLabel* _payGemLabel = nullptr;
  engine::TextLabel* _owneGemLabel = nullptr;
  engine::TextLabel* _needGemLabel = nullptr;
  LayoutMembers _members;
};

class GemNotEnoughDialogLoader : public NodeLoader<GemNotEnoughDialogLoader, GemNotEnoughDialog, engine::LayerBuilder> {
};
