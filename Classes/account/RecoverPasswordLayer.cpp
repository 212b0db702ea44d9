/*
 * Runs the password recovery form: the constructor registers its single e-mail field, bindTap
 * matches the layout's button names to handlers, and a recover tap passes the checked address to
 * the delegate set by the owner.
 */
#include "account/RecoverPasswordLayer.h"

#include "base/LoadCCB.h"

RecoverPasswordLayer* RecoverPasswordLayer::make() {
  return dynamic_cast<RecoverPasswordLayer*>(
      loadCCB(kLayout, "RecoverPasswordLayer", RecoverPasswordLayerLoader::loader()));
}

RecoverPasswordLayer* RecoverPasswordLayer::create() { return engine::makeAutoreleased<RecoverPasswordLayer>(); }

RecoverPasswordLayer::RecoverPasswordLayer() { addInput("_input", kEMailTag, engine::InputMode::EmailAddress, false); }

void RecoverPasswordLayer::onClickRecove(engine::Node*) {
  // An address that checkEMail refuses goes no further, and without a delegate the tap has no
  // effect.
  if (!checkEMail(getEMail())) return;
  if (_recover) _recover(getEMail());
}

void RecoverPasswordLayer::onClickBack(engine::Node*) {
  onComplete();
  leave();
}

engine::ActionBinder::TapHandler RecoverPasswordLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (!isSelf(target)) return {};
  if (name == "onClickRecove") return [this](engine::Node* sender) { onClickRecove(sender); };
  if (name == "onClickBack") return [this](engine::Node* sender) { onClickBack(sender); };
  return {};
}
