/*
 * Builds the box from its layout and writes the price, the owned gems and the shortfall into its
 * labels. The labels are bound while the layout loads, so the numbers can be set only after that.
 */
#include "shop/GemNotEnoughDialog.h"

#include "runtime/LoadCCB.h"

GemNotEnoughDialog::GemNotEnoughDialog() {
  _gemMembers.add("_payGemLabel", &_payGemLabel);
  _gemMembers.add("_owneGemLabel", &_owneGemLabel);
  _gemMembers.add("_needGemLabel", &_needGemLabel);
}

GemNotEnoughDialog* GemNotEnoughDialog::create() { return engine::makeAutoreleased<GemNotEnoughDialog>(); }

GemNotEnoughDialog* GemNotEnoughDialog::make() {
  return dynamic_cast<GemNotEnoughDialog*>(loadCCB(kLayout, "GemNotEnoughDialog", GemNotEnoughDialogLoader::loader()));
}

GemNotEnoughDialog* GemNotEnoughDialog::make(int pay, int own) {
  GemNotEnoughDialog* dialog = make();
  if (dialog) dialog->setPayGem(pay, own);
  return dialog;
}

void GemNotEnoughDialog::setPayGem(int pay, int own) {
  if (_payGemLabel) _payGemLabel->setText(std::to_string(pay));
  if (_owneGemLabel) _owneGemLabel->setText(std::to_string(own));
  // A price of 300 with 120 owned shows 180. The difference is not clamped, so callers pass a
  // price above the owned amount.
  if (_needGemLabel) _needGemLabel->setText(std::to_string(pay - own));
}

bool GemNotEnoughDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // Names not registered here go on to ErrorDialog, which binds its own members.
  if (target == static_cast<engine::RefCounted*>(this) && _gemMembers.bind(name, node)) return true;
  return ErrorDialog::bindMember(target, name, node);
}
