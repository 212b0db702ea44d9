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

// The shared message box: a message with a confirm button, or with confirm and back ("confirmClicked",
// "backClicked"). It completes before it runs the button's callback.
class ErrorDialog : public DialogLayer,
                    public engine::ActionBinder,
                    public engine::MemberBinder,
                    public HasLayoutMembers {
 public:
  // "CCBPublish/CCB/MessageBoxLayer1.ccbi": one button. Null when the file cannot be read or its root is no
  // ErrorDialog.
  static ErrorDialog* make();
  // "CCBPublish/CCB/MessageBoxLayer2.ccbi": two buttons.
  static ErrorDialog* makeChoose();
  static ErrorDialog* create();
  bool init() override;
  ErrorDialog();

  // Keeps the text and shows it in the message label.
  void setMessage(const std::string& text);
  const std::string& message() const { return _message; }
  // Retained; the one replaced is released.
  void setConfirmCallback(CallbackHelper* cb) { _confirmCallback = cb; }
  void setBackCallback(CallbackHelper* cb) { _backCallback = cb; }
  // Governs back as well; off by default.
  void setAutoRemoveFromParentUponConfirm(bool on) { _autoRemove = on; }
  bool autoRemovesFromParent() const { return _autoRemove; }

  // Hides, completes, schedules the confirm callback (then dropped), removes the dialog when auto-remove is on.
  void confirmClicked(engine::Node* sender, int events);
  // The same with the back callback.
  void backClicked(engine::Node* sender, int events);

  engine::PushButton* confirmButton() const { return _confirmButton; }
  engine::TextLabel* messageLabel() const { return _messageLabel; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  static ErrorDialog* load(const char* path);
  void dismiss(engine::Retained<CallbackHelper>& callback);

  bool _autoRemove = false;
  engine::PushButton* _confirmButton = nullptr;  // not retained: parts of the layout tree
  engine::Retained<CallbackHelper> _confirmCallback;
  engine::Retained<CallbackHelper> _backCallback;
  engine::TextLabel* _messageLabel = nullptr;
  std::string _message;
  LayoutMembers _members;
};

class ErrorDialogLoader : public NodeLoader<ErrorDialogLoader, ErrorDialog, engine::LayerBuilder> {};
