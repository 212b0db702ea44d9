/*
 * Uses one layout both for logging in and for registering, and hands checked input to the stored
 * delegates without sending anything itself. _mode decides what the shared buttons do: the
 * register button first switches to registration and only then registers, and back undoes that
 * switch before it closes the dialog. Checks stop at the first refusal, so the hint names one
 * problem at a time.
 */
#include "account/AccountMainLayer.h"

#include "base/LoadCCB.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"

AccountMainLayer* AccountMainLayer::make() {
  // A null from loadCCB and a root node of another class both come out of the cast as null, so
  // callers have one value to test.
  return dynamic_cast<AccountMainLayer*>(loadCCB(kLayout, "AccountMainLayer", AccountMainLayerLoader::loader()));
}

AccountMainLayer* AccountMainLayer::create() { return engine::makeAutoreleased<AccountMainLayer>(); }

// The names must match those in the layout, since nodes are bound by name. One that is not found
// leaves its pointer null, which is why each is tested before use.
AccountMainLayer::AccountMainLayer() {
  addInput("_input1", kEMailTag, engine::InputMode::EmailAddress, false);
  addInput("_input2", kPasswordTag, engine::InputMode::SingleLine, true);
  addInput("_input3", kConfirmTag, engine::InputMode::SingleLine, true);
  _members.add("_loginButton", &_loginButton);
  _members.add("_loginButtonTitle", &_loginButtonTitle);
  _members.add("_confirmPasswordNode", &_confirmPasswordNode);
  _members.add("_changePWDButton", &_changePWDButton);
  _members.add("_forgetPWDButton", &_forgetPWDButton);
}

bool AccountMainLayer::init() {
  if (!AccountInputLayer::init()) return false;
  _mode = kLogin;
  return true;
}

void AccountMainLayer::onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) {
  // The base class goes first: it makes the edit boxes that setInputText() fills below.
  AccountInputLayer::onLayoutLoaded(node, builder);
  _mode = kLogin;
  updateUI();
  bool session = tolvask::PlatformSdk::hasLogin();
  // The password change request is sent only with a session, so its button is disabled without
  // one.
  if (_changePWDButton) _changePWDButton->setEnabled(session);
  if (session) setInputText(kEMailTag, tolvask::PlatformSdk::getData()->email);
}

void AccountMainLayer::setDefaultAccount(const std::string& email, const std::string& password) {
  setInputText(kEMailTag, email);
  setInputText(kPasswordTag, password);
}

void AccountMainLayer::updateUI() {
  bool login = _mode == kLogin;
  if (_confirmPasswordNode) _confirmPasswordNode->setVisible(!login);
  if (_loginButton) _loginButton->setVisible(login);
  if (_loginButtonTitle) _loginButtonTitle->setVisible(login);
}

void AccountMainLayer::switchMode(Mode mode) {
  _mode = mode;
  updateUI();
  clearAllInputField();
}

void AccountMainLayer::clearAllInputField() {
  for (int tag : {kEMailTag, kPasswordTag, kConfirmTag}) setInputText(tag, "");
  clearHint();
}

void AccountMainLayer::onClickLogin(engine::Node*) {
  if (!checkEMail(getEmail()) || !checkPasswordLength(getPassword())) return;
  // Removes the refusal of an earlier try, as the dialog stays open while the request runs.
  clearHint();
  if (_login) _login(getEmail(), getPassword());
}

void AccountMainLayer::onClickRegist(engine::Node*) {
  if (_mode == kLogin) {
    switchMode(kRegister);
    return;
  }
  // The order decides which hint appears: "abc" with "abd" is refused as different (msg_16), "abc"
  // typed twice as too short (msg_14).
  if (!checkEMail(getEmail()) || !checkSamePasswords(getPassword(), field(kConfirmTag)) ||
      !checkPasswordLength(getPassword()))
    return;
  clearHint();
  if (_regist) _regist(getEmail(), getPassword());
}

void AccountMainLayer::onClickBack(engine::Node*) {
  if (_mode == kRegister) {
    switchMode(kLogin);
    return;
  }
  leave();
}

void AccountMainLayer::onClickChangePassword(engine::Node*, int) {
  // No input is checked here, as the password change has a dialog of its own; this one stays open
  // beneath it.
  if (_changePassword) _changePassword();
}

void AccountMainLayer::onClickForgetPassword(engine::Node*, int) {
  if (_recoverPassword) _recoverPassword();
}

engine::ActionBinder::TapHandler AccountMainLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  // An empty handler is the answer both for another target and for an unknown name.
  if (!isSelf(target)) return {};
  if (name == "onClickLogin") return [this](engine::Node* sender) { onClickLogin(sender); };
  if (name == "onClickRegist") return [this](engine::Node* sender) { onClickRegist(sender); };
  if (name == "onClickBack") return [this](engine::Node* sender) { onClickBack(sender); };
  return {};
}

// These two controls are bound as buttons rather than taps, so their handlers also receive an
// events value, which the dialog does not use.
engine::ActionBinder::ButtonHandler AccountMainLayer::bindButton(engine::RefCounted* target, const std::string& name) {
  if (!isSelf(target)) return {};
  if (name == "onClickChangePassword")
    return [this](engine::Node* sender, int events) { onClickChangePassword(sender, events); };
  if (name == "onClickForgetPassword")
    return [this](engine::Node* sender, int events) { onClickForgetPassword(sender, events); };
  return {};
}
