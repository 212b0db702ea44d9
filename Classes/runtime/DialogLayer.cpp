/*
 * Keeps modal dialogs stacked for touches by one static counter they share. A display raises the
 * counter, derives a base priority from it and spreads that over the dialog and its collected
 * controls; hiding lowers it again. Two flags keep the books: one says whether this dialog is in
 * the counter, the other whether a display is still awaited and touch delivery may have to be
 * switched back on. Changes to the tree only set a dirty mark, which a timer picks up later.
 */
#include "runtime/DialogLayer.h"

#include "base/NodeUtil.h"
#include "engine/base/Log.h"
#include "engine/input/TouchRouter.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapMenu.h"

namespace {

const char* const kDisplayKey = "DialogLayer::display";
const char* const kCheckKey = "DialogLayer::updateTouchPriority";

// Each count is a step of 128, which leaves room to subtract tree depths: count 1 gives -257 and
// count 2 gives -385, so a control at depth 10 in the first dialog, at -267, still comes after the
// second dialog.
int priorityForCount(int count) { return -128 * count - 129; }

bool isControl(engine::Node* node) {
  return dynamic_cast<engine::PushButton*>(node) || dynamic_cast<engine::TapMenu*>(node) ||
         dynamic_cast<engine::ScrollArea*>(node);
}

}  // namespace

DialogLayer* DialogLayer::create() { return engine::makeAutoreleased<DialogLayer>(); }

bool DialogLayer::init() {
  if (!InputLayer::init()) return false;
  setTouchEnabled(true);
  _dirty = false;
  _registered = false;
  every(
      kCheckKey, 0.2f, [this](float) { updateTouchPriority(); }, engine::Timers::kForever, 0.1f);
  return true;
}

DialogLayer::~DialogLayer() {
  takeOff();  // a dialog destroyed while visible is counted out
  dropPendingDisplay();
}

void DialogLayer::show() { show(0); }

void DialogLayer::show(float delay) {
  _displayPending = true;
  after(kDisplayKey, delay, [this](float) { display(); });
  engine::TouchRouter::shared().setDelivery(false);
}

void DialogLayer::display() {
  engine::Retained<engine::Node> keep(this);  // cancelling its last timer may release it
  _displayPending = false;
  cancelTimer(kDisplayKey);
  engine::TouchRouter::shared().setDelivery(true);
  // Counted once however often it is displayed, so hide() can count it out exactly.
  if (!_counted) {
    _counted = true;
    ++s_activeDialogCount;
  }
  _priority = priorityForCount(s_activeDialogCount);
  updateSubControls();
  // Needs the fresh control list from the line before, since it sets priorities only on what was
  // collected.
  changePriority(_priority);
  setVisible(true);
  if (_displayDelegate) _displayDelegate(this);
  engine::Log::logf(engine::LogLevel::Info, "game", "display: s_activeDialogCount:%d Class:%s", s_activeDialogCount,
                    className().c_str());
}

void DialogLayer::hide() {
  engine::Retained<engine::Node> keep(this);  // cancelling its last timer may release it
  takeOff();
}

void DialogLayer::takeOff() {
  // Comes before the visibility test, so that a dialog hidden while it waits still gives touch
  // delivery back.
  if (_displayPending) {
    cancelTimer(kDisplayKey);
    dropPendingDisplay();
  }
  // A second hide ends here and leaves the counter alone.
  if (!isVisible()) return;
  cancelTimer(kCheckKey);
  setVisible(false);
  if (_counted) {
    _counted = false;
    --s_activeDialogCount;
  }
  engine::Log::logf(engine::LogLevel::Info, "game", "hide: s_activeDialogCount:%d Class:%s", s_activeDialogCount,
                    className().c_str());
  if (s_activeDialogCount < 0) s_activeDialogCount = 0;
}

void DialogLayer::dropPendingDisplay() {
  if (!_displayPending) return;
  _displayPending = false;
  engine::TouchRouter::shared().setDelivery(true);
}

void DialogLayer::onComplete() {
  hide();
  UIWithOnCompleteCallback::onComplete();
}

void DialogLayer::setOnDisplayed(std::function<void()> fn) {
  // The wrapper itself is never empty, so an empty fn is tested at the call.
  setOnDisplayDelegate([fn = std::move(fn)](DialogLayer*) {
    if (fn) fn();
  });
}

void DialogLayer::changePriority(int p) {
  if (!_registered) return;
  setTouchPriority(p - getNodeDepth(this));
  for (engine::InputLayer* control : subControls()) control->setTouchPriority(p - getNodeDepth(control));
}

void DialogLayer::updateSubControls() {
  _subControls.clear();
  forEachInTree(this, [this](engine::Node* node) {
    if (isControl(node)) _subControls.emplace_back(dynamic_cast<engine::InputLayer*>(node));
  });
}

void DialogLayer::updateTouchPriority() {
  if (!_dirty) return;
  updateSubControls();
  changePriority(_priority);
  _dirty = false;
}

std::vector<engine::InputLayer*> DialogLayer::subControls() const {
  std::vector<engine::InputLayer*> alive;
  for (const auto& control : _subControls)
    if (engine::InputLayer* c = control.get()) alive.push_back(c);
  return alive;
}

void DialogLayer::addChild(engine::Node* child, int z, int tag) {
  InputLayer::addChild(child, z, tag);
  // A child added deeper in the tree does not pass through here; setDirty() is for that case.
  _dirty = true;
}

void DialogLayer::onEnter() {
  InputLayer::onEnter();
  _dirty = true;
}

void DialogLayer::onExit() {
  InputLayer::onExit();
  // Left before its display: the display waits for the next entry, touches must not wait with it.
  if (_displayPending) engine::TouchRouter::shared().setDelivery(true);
}

void DialogLayer::cleanup() {
  InputLayer::cleanup();
  dropPendingDisplay();  // cleanup cancelled the display
}

bool DialogLayer::onTouchBegan(engine::Touch*) { return isVisible(); }

void DialogLayer::registerForTouches() {
  // Uses the current count, so a dialog registered before its display starts at the level of those
  // already shown; display() moves it up.
  setTouchPriority(priorityForCount(s_activeDialogCount));
  InputLayer::registerForTouches();
  _registered = true;
}
