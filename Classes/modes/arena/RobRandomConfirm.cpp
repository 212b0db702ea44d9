/*
 * Forwards a confirmed random plunder to the screen and closes itself; going back closes it
 * without a request. The screen pointer is set by make after the layout has loaded, and without
 * one the action merely closes the dialog.
 */
#include "modes/arena/RobRandomConfirm.h"

#include "base/LoadCCB.h"
#include "modes/arena/RobMainScene.h"
#include "runtime/DialogClosing.h"

RobRandomConfirm* RobRandomConfirm::create() { return engine::makeAutoreleased<RobRandomConfirm>(); }

RobRandomConfirm* RobRandomConfirm::make(RobMainScene* screen) {
  auto* dialog =
      dynamic_cast<RobRandomConfirm*>(loadCCB(kLayout, "RobRandomConfirm", RobRandomConfirmLoader::loader()));
  if (dialog) dialog->_screen = screen;
  return dialog;
}

void RobRandomConfirm::actionClicked(engine::Node*) {
  // Holds the dialog while the screen's call runs, so it still exists when completeAndRemove is
  // reached.
  engine::Retained<engine::Node> keep(this);
  if (_screen) _screen->actionRobRandomly();
  completeAndRemove(this);
}

void RobRandomConfirm::backClicked(engine::Node*) { completeAndRemove(this); }

engine::ActionBinder::TapHandler RobRandomConfirm::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "actionClicked") return [this](engine::Node* sender) { actionClicked(sender); };
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  return {};
}
