/*
 * Attaches the hint to the parent before showing it; a failed make adds nothing.
 */
#include "modes/ModeHint.h"

#include "runtime/HintDialog.h"

void showModeHint(engine::Node* parent, const std::string& text) {
  if (!parent) return;
  if (HintDialog* hint = HintDialog::make(text)) {
    parent->addChild(hint);
    hint->show();
  }
}
