/*
 * Loads the box from its layout, fills in the gem figures and turns a button tap into a deferred
 * callback. The constructor registers the member names first, so that bindMember can set the
 * pointers and bindButton can supply the handlers by name. Both buttons end in press and differ
 * only in the callback they pass to it.
 */
#include "runtime/GemNotEnoughDialog.h"

#include "base/LayoutActions.h"
#include "base/LoadCCB.h"
#include "runtime/DialogClosing.h"

GemNotEnoughDialog::GemNotEnoughDialog() {
  _members.add("_confirmButton", &_confirmButton);
  _members.add("_messageLabel", &_messageLabel);
  _members.add("_payGemLabel", &_payGemLabel);
  _members.add("_owneGemLabel", &_owneGemLabel);
  _members.add("_needGemLabel", &_needGemLabel);
}

GemNotEnoughDialog* GemNotEnoughDialog::create() { return engine::makeAutoreleased<GemNotEnoughDialog>(); }

bool GemNotEnoughDialog::init() {
  if (!DialogLayer::init()) return false;
  _autoRemove = false;
  _confirmCallback.reset();
  _backCallback.reset();
  return true;
}

GemNotEnoughDialog* GemNotEnoughDialog::make() {
  // The cast gives null when the layout's root is of another type; the overload with figures then
  // returns null too.
  return dynamic_cast<GemNotEnoughDialog*>(loadCCB(kLayout, "GemNotEnoughDialog", GemNotEnoughDialogLoader::loader()));
}

GemNotEnoughDialog* GemNotEnoughDialog::make(int pay, int own) {
  GemNotEnoughDialog* dialog = make();
  if (dialog) dialog->setPayGem(pay, own);
  return dialog;
}

void GemNotEnoughDialog::setPayGem(int pay, int own) {
  setLabelText(_payGemLabel, std::to_string(pay));
  setLabelText(_owneGemLabel, std::to_string(own));
  // With pay 300 and own 120 this shows 180; the difference is not clamped at zero.
  setLabelText(_needGemLabel, std::to_string(pay - own));
}

void GemNotEnoughDialog::confirmClicked(engine::Node*, int) { press(_confirmCallback); }

void GemNotEnoughDialog::backClicked(engine::Node*, int) { press(_backCallback); }

void GemNotEnoughDialog::press(engine::Retained<CallbackHelper>& callback) {
  engine::Retained<engine::Node> keep(this);  // removal may drop the last other reference
  hide();
  scheduleOnceAndRelease(callback);
  if (_autoRemove) removeFromParent(true);
  // Runs after the removal, so it relies on keep still holding the dialog.
  onComplete();
}

engine::ActionBinder::TapHandler GemNotEnoughDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  return tapHandlerOf(bindButton(target, name));
}

engine::ActionBinder::ButtonHandler GemNotEnoughDialog::bindButton(engine::RefCounted* target,
                                                                   const std::string& name) {
  // Another target or an unknown name gets an empty handler. The handlers below capture a bare
  // this, so they are valid only while the dialog lives.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "confirmClicked") return [this](engine::Node* sender, int events) { confirmClicked(sender, events); };
  if (name == "backClicked") return [this](engine::Node* sender, int events) { backClicked(sender, events); };
  return {};
}

bool GemNotEnoughDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
