/*
 * Loads a message box with one or two buttons and routes taps to its callbacks. The layout loader
 * asks for handlers and members by name, and this object answers only for itself as the target.
 * Both buttons end in dismiss(), with only the callback differing.
 */
#include "runtime/ErrorDialog.h"

#include "base/LayoutActions.h"
#include "base/LoadCCB.h"

ErrorDialog* ErrorDialog::make() { return load("CCBPublish/CCB/MessageBoxLayer1.ccbi"); }

ErrorDialog* ErrorDialog::makeChoose() { return load("CCBPublish/CCB/MessageBoxLayer2.ccbi"); }

ErrorDialog* ErrorDialog::load(const char* path) { return dynamic_cast<ErrorDialog*>(loadCCB(path)); }

ErrorDialog* ErrorDialog::create() { return engine::makeAutoreleased<ErrorDialog>(); }

ErrorDialog::ErrorDialog() {
  _members.add("_confirmButton", &_confirmButton);
  _members.add("_messageLabel", &_messageLabel);
}

bool ErrorDialog::init() {
  if (!DialogLayer::init()) return false;
  // Sets the defaults, so callbacks and auto-remove must be set after init().
  _autoRemove = false;
  _confirmCallback.reset();
  _backCallback.reset();
  return true;
}

void ErrorDialog::setMessage(const std::string& text) {
  _message = text;
  if (requireNode<engine::TextLabel>(_messageLabel)) _messageLabel->setText(text);
}

void ErrorDialog::confirmClicked(engine::Node*, int) { dismiss(_confirmCallback); }

void ErrorDialog::backClicked(engine::Node*, int) { dismiss(_backCallback); }

void ErrorDialog::dismiss(engine::Retained<CallbackHelper>& callback) {
  engine::Retained<engine::Node> keep(this);  // removal may drop the last other reference
  hide();
  // Hides once more, which has no effect on the counter as the dialog is already invisible.
  onComplete();
  if (callback) {
    callback->scheduleOnce();
    // A further tap finds no callback and schedules nothing.
    callback.reset();
  }
  if (_autoRemove) removeFromParent(true);
}

engine::ActionBinder::TapHandler ErrorDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  // Built on bindButton(), so a new button name has to be added there only.
  return tapHandlerOf(bindButton(target, name));
}

engine::ActionBinder::ButtonHandler ErrorDialog::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "confirmClicked") return [this](engine::Node* sender, int events) { confirmClicked(sender, events); };
  if (name == "backClicked") return [this](engine::Node* sender, int events) { backClicked(sender, events); };
  return {};
}

bool ErrorDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
