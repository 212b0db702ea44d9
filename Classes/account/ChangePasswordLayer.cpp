/*
 * Collects an old password and a new one typed twice, checks them and hands them to the delegate;
 * the tags set in the constructor are the keys by which field() reads each input back.
 */
#include "account/ChangePasswordLayer.h"

#include "base/LoadCCB.h"

ChangePasswordLayer* ChangePasswordLayer::make() {
  return dynamic_cast<ChangePasswordLayer*>(
      loadCCB(kLayout, "ChangePasswordLayer", ChangePasswordLayerLoader::loader()));
}

ChangePasswordLayer* ChangePasswordLayer::create() { return engine::makeAutoreleased<ChangePasswordLayer>(); }

ChangePasswordLayer::ChangePasswordLayer() {
  addInput("_input1", kOldTag, engine::InputMode::SingleLine, true);
  addInput("_input2", kNewTag, engine::InputMode::SingleLine, true);
  addInput("_input3", kConfirmTag, engine::InputMode::SingleLine, true);
}

void ChangePasswordLayer::onClickChange(engine::Node*) {
  const std::string& newPassword = field(kNewTag);
  // Evaluation stops at the first failed check, so the length is looked at only once both new
  // entries agree.
  if (!checkNotEmpty(field(kOldTag)) || !checkSamePasswords(newPassword, field(kConfirmTag)) ||
      !checkPasswordLength(newPassword))
    return;
  // Without a delegate a valid form has no effect; the layer does not close itself here.
  if (_change) _change(field(kOldTag), newPassword);
}

void ChangePasswordLayer::onClickBack(engine::Node*) {
  onComplete();
  leave();
}

engine::ActionBinder::TapHandler ChangePasswordLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  // An empty handler means the tap is not ours.
  if (!isSelf(target)) return {};
  if (name == "onClickChange") return [this](engine::Node* sender) { onClickChange(sender); };
  if (name == "onClickBack") return [this](engine::Node* sender) { onClickBack(sender); };
  return {};
}
