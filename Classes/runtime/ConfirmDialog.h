#pragma once

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/PushButton.h"
#include "runtime/DialogLayer.h"

// A dialog with a confirm and a cancel action ("confirmClicked", "cancelClicked"), each with an optional
// callback; by default either also removes the dialog from its parent.
class ConfirmDialog : public DialogLayer,
                      public engine::ActionBinder,
                      public engine::MemberBinder,
                      public HasLayoutMembers {
 public:
  static ConfirmDialog* create();
  bool init() override;
  ConfirmDialog();

  // Retained; the one replaced is released.
  void setConfirmCallback(CallbackHelper* cb) { _confirmCallback = cb; }
  void setCancelCallback(CallbackHelper* cb) { _cancelCallback = cb; }
  // Governs cancel as well.
  void setAutoRemoveFromParentUponConfirm(bool on) { _autoRemove = on; }
  bool autoRemovesFromParent() const { return _autoRemove; }

  // Hides, schedules the confirm callback (then dropped), removes the dialog when auto-remove is on, completes.
  void confirmClicked(engine::Node* sender, int events);
  // The same with the cancel callback.
  void cancelClicked(engine::Node* sender, int events);

  engine::PushButton* confirmButton() const { return _confirmButton; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void dismiss(engine::Retained<CallbackHelper>& callback);

  bool _autoRemove = true;
  engine::PushButton* _confirmButton = nullptr;  // not retained: part of the layout tree
  engine::Retained<CallbackHelper> _confirmCallback;
  engine::Retained<CallbackHelper> _cancelCallback;
  LayoutMembers _members;
};

class ConfirmDialogBuilderLoader : public NodeLoader<ConfirmDialogBuilderLoader, ConfirmDialog, engine::LayerBuilder> {
};
