#include "shop/FirstPayBonusDialog.h"

#include "base/LoadCCB.h"
#include "runtime/DialogClosing.h"

FirstPayBonusDialog* FirstPayBonusDialog::create() { return engine::makeAutoreleased<FirstPayBonusDialog>(); }

FirstPayBonusDialog* FirstPayBonusDialog::make() {
  return dynamic_cast<FirstPayBonusDialog*>(
      loadCCB(kLayout, "FirstPayBonusDialog", FirstPayBonusDialogLoader::loader()));
}

void FirstPayBonusDialog::closeClicked(engine::Node*) { completeAndRemove(this); }

engine::ActionBinder::TapHandler FirstPayBonusDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "closeClicked") return {};
  return [this](engine::Node* sender) { closeClicked(sender); };
}
