/*
 * Builds the result tip for a kind by choosing its layout, loading it and hiding the text that
 * does not apply, then passes confirm and back taps to the delegates. Without a delegate, confirm
 * does nothing, while back removes the tip.
 */
#include "account/AccountTipsLayer.h"

#include "base/LoadCCB.h"

const char* AccountTipsLayer::layoutOf(int kind) {
  switch (kind) {
    case kBound:
    case kRegistered:
      return "CCBPublish/CCB/Login_AccountTips.ccbi";
    case kPasswordChanged:
      return "CCBPublish/CCB/Login_AccountTips_ChangePassWordSuccess.ccbi";
    case kRecoverySent:
      return "CCBPublish/CCB/Login_AccountTips_RecoverPassword.ccbi";
    default:
      return nullptr;
  }
}

AccountTipsLayer* AccountTipsLayer::make(int kind) {
  const char* layout = layoutOf(kind);
  if (!layout) return nullptr;
  auto* tip = dynamic_cast<AccountTipsLayer*>(loadCCB(layout, "AccountTipsLayer", AccountTipsLayerLoader::loader()));
  // Comes after loading, because it searches the finished node tree.
  if (tip) tip->showKind(kind);
  return tip;
}

AccountTipsLayer* AccountTipsLayer::create() { return engine::makeAutoreleased<AccountTipsLayer>(); }

AccountTipsLayer::AccountTipsLayer() { _members.add("_emailLabel", &_emailLabel); }

void AccountTipsLayer::showKind(int kind) {
  // The other kinds have a layout of their own, with no second text to hide.
  if (kind != kBound && kind != kRegistered) return;
  engine::Node* texts = nodeByTagPath(this, {1, 1, 1});
  if (!texts) return;
  // The text to hide is the opposite one: kBound hides the child with tag 2, kRegistered the child
  // with tag 1.
  engine::Node* other = texts->childByTag(kind == kBound ? kRegisteredText : kBoundText);
  if (other) other->setVisible(false);
}

void AccountTipsLayer::setEMail(const std::string& email) {
  if (_emailLabel) _emailLabel->setText(email);
}

void AccountTipsLayer::onClickConfirm(engine::Node*) {
  if (_confirm) _confirm();
}

void AccountTipsLayer::onClickBack(engine::Node*) {
  if (_back) {
    _back();
    // A back delegate takes over the closing entirely; the tip does not remove itself as well.
    return;
  }
  // Keeps the tip alive until the removal has returned, in case the parent held the last
  // reference.
  engine::Retained<engine::Node> keep(this);
  removeFromParent(true);
}

engine::ActionBinder::TapHandler AccountTipsLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "onClickConfirm") return [this](engine::Node* sender) { onClickConfirm(sender); };
  if (name == "onClickBack") return [this](engine::Node* sender) { onClickBack(sender); };
  return {};
}

bool AccountTipsLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
