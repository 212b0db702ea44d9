/*
 * Collects an e-mail address and a password typed twice, checks them and hands them to the bind
 * delegate. The inputs, checks and hint come from AccountInputLayer.
 */
#include "account/BindMailLayer.h"

#include "base/LoadCCB.h"

BindMailLayer* BindMailLayer::make() {
  return dynamic_cast<BindMailLayer*>(loadCCB(kLayout, "BindMailLayer", BindMailLayerLoader::loader()));
}

BindMailLayer* BindMailLayer::create() { return engine::makeAutoreleased<BindMailLayer>(); }

BindMailLayer::BindMailLayer() {
  addInput("_input1", kEMailTag, engine::InputMode::EmailAddress, false);
  addInput("_input2", kPasswordTag, engine::InputMode::SingleLine, true);
  addInput("_input3", kConfirmTag, engine::InputMode::SingleLine, true);
}

void BindMailLayer::onClickBind(engine::Node*) {
  // The first refusal ends the chain, so two different short passwords are reported as different,
  // not as too short.
  if (!checkEMail(getEMail()) || !checkSamePasswords(getPassword(), field(kConfirmTag)) ||
      !checkPasswordLength(getPassword()))
    return;
  // The dialog stays open after this: the result tip is placed over it, and that tip's confirm
  // action logs in with these same fields.
  if (_bind) _bind(getEMail(), getPassword());
}

void BindMailLayer::onClickBack(engine::Node*) { leave(); }

engine::ActionBinder::TapHandler BindMailLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (!isSelf(target)) return {};
  if (name == "onClickBind") return [this](engine::Node* sender) { onClickBind(sender); };
  if (name == "onClickScreenshot") return [this](engine::Node* sender) { onClickScreenshot(sender); };
  if (name == "onClickBack") return [this](engine::Node* sender) { onClickBack(sender); };
  return {};
}
