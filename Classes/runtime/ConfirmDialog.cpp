/*
 * Routes the confirm and cancel buttons of a layout to one shared closing sequence, dismiss, which
 * differs only in the callback it is given. The layout loader asks bindTap or bindButton for
 * handlers by name, and bindMember for the button field.
 */
#include "runtime/ConfirmDialog.h"

#include "base/LayoutActions.h"

ConfirmDialog* ConfirmDialog::create() { return engine::makeAutoreleased<ConfirmDialog>(); }

ConfirmDialog::ConfirmDialog() {
  // Many confirm layouts have no button of that name.
  _members.add("_confirmButton", &_confirmButton, true);
}

bool ConfirmDialog::init() {
  if (!DialogLayer::init()) return false;
  // Settings made before init are lost here, so callbacks and auto-remove are set after it.
  _autoRemove = true;
  _confirmCallback.reset();
  _cancelCallback.reset();
  return true;
}

void ConfirmDialog::confirmClicked(engine::Node*, int) { dismiss(_confirmCallback); }

void ConfirmDialog::cancelClicked(engine::Node*, int) { dismiss(_cancelCallback); }

void ConfirmDialog::dismiss(engine::Retained<CallbackHelper>& callback) {
  engine::Retained<engine::Node> keep(this);  // removal may drop the last other reference
  hide();
  if (callback) {
    callback->scheduleOnce();
    // Dropped once scheduled, so a second tap during closing does not schedule it again.
    callback.reset();
  }
  if (_autoRemove) removeFromParent(true);
  // Runs after the removal, which is why the dialog is kept alive above.
  onComplete();
}

engine::ActionBinder::TapHandler ConfirmDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  // Adapts the button handler, so both binding kinds share one list of names.
  return tapHandlerOf(bindButton(target, name));
}

engine::ActionBinder::ButtonHandler ConfirmDialog::bindButton(engine::RefCounted* target, const std::string& name) {
  // Actions aimed at another target get an empty handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "confirmClicked") return [this](engine::Node* sender, int events) { confirmClicked(sender, events); };
  if (name == "cancelClicked") return [this](engine::Node* sender, int events) { cancelClicked(sender, events); };
  return {};
}

bool ConfirmDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
