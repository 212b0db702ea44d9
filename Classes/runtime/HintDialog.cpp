/*
 * Shows a tool tip for a limited time. make prepares it hidden, display shows it and starts a
 * one-shot timer, and the timer or the end of a touch leads to removeSelf. Leaving the scene
 * cancels a timer still pending.
 */
#include "runtime/HintDialog.h"

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "engine/scene/Timers.h"

HintDialog* HintDialog::make(std::string text, float seconds) {
  auto* hint = dynamic_cast<HintDialog*>(
      loadCCB("CCBPublish/CCB/ToolTips.ccbi", "HintDialog", HintDialogBuilderLoader::loader()));
  if (!hint) return nullptr;
  hint->_delay = seconds;
  if (engine::Node* label = nodeByTagPath(hint, {1, 1, 1})) setLabelText(label, text);
  hint->setVisible(false);
  return hint;
}

HintDialog* HintDialog::create() { return engine::makeAutoreleased<HintDialog>(); }

bool HintDialog::init() {
  if (!DialogLayer::init()) return false;
  _removed = false;
  _removalCallback.reset();
  return true;
}

void HintDialog::display() {
  DialogLayer::display();
  setVisible(true);
  _removalCallback = CallbackHelper::create([this] { removeSelf(); });
  CallbackHelper* cb = _removalCallback.get();
  // The callback is the target: the timer runs whether or not the dialog is paused.
  engine::Timers::shared().schedule(
      cb, "HintDialog::removeSelf", 0, [cb](float) { cb->run(); }, 0, _delay);
}

void HintDialog::removeSelf() {
  if (_removed) return;
  // Set before the removal, so that a second call made during it returns at once.
  _removed = true;
  engine::Retained<engine::Node> keep(this);
  removeFromParent(true);
}

void HintDialog::onTouchEnded(engine::Touch*) { removeSelf(); }

void HintDialog::onExit() {
  if (_removalCallback) {
    // Cancelled before the reset: the timer's function holds the helper as a bare pointer, and the
    // reset may free it.
    engine::Timers::shared().cancelAll(_removalCallback.get());
    _removalCallback.reset();
  }
  DialogLayer::onExit();
}
