/*
 * Follows one touch at a time across the menu's items, switching between waiting and tracking.
 * Began picks an item and starts tracking, and moves change the selection or empty it. Ended and
 * cancelled both return to waiting, but only ended activates the item still selected.
 */
#include "engine/ui/TapMenu.h"

#include "engine/input/Touch.h"
#include "engine/ui/HitTest.h"

namespace engine {

TapMenu* TapMenu::create() { return makeAutoreleased<TapMenu>(); }

TapMenu* TapMenu::create(const std::vector<TapItem*>& items) {
  TapMenu* menu = create();
  if (!menu) return nullptr;
  for (TapItem* item : items) menu->addChild(item);
  return menu;
}

bool TapMenu::init() {
  if (!InputLayer::init()) return false;
  setTouchPriority(kDefaultPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

TapItem* TapMenu::itemAt(const Point& world) const {
  auto ordered = childrenByZ();
  for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
    // Children of other types are passed over and do not block an item beneath them.
    auto* item = dynamic_cast<TapItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && containsWorldPoint(item, world)) return item;
  }
  return nullptr;
}

bool TapMenu::onTouchBegan(Touch* touch) {
  if (_state != State::Waiting || !_enabled || !isVisibleInTree()) return false;
  TapItem* item = itemAt(touch->location());
  if (!item) return false;
  _selected = item;
  _state = State::Tracking;
  item->selected();
  return true;
}

void TapMenu::onTouchMoved(Touch* touch) {
  if (_state != State::Tracking) return;
  TapItem* under = itemAt(touch->location());
  if (under == _selected.get()) return;
  if (_selected) _selected->unselected();
  // Null once the finger slides off the items; tracking goes on, so sliding back selects again.
  _selected = under;
  if (under) under->selected();
}

void TapMenu::onTouchEnded(Touch*) {
  if (_state != State::Tracking) return;
  Retained<TapItem> item = _selected;
  // The menu is back to waiting before the handler runs, so a handler sees it ready for a new
  // touch. The local references hold item and menu through the call.
  _selected.reset();
  _state = State::Waiting;
  if (!item) return;
  Retained<Node> keep(this);
  item->unselected();
  item->activate();
}

void TapMenu::onTouchCancelled(Touch*) {
  if (_state == State::Tracking) stopTracking();
}

void TapMenu::stopTracking() {
  Retained<TapItem> item = _selected;
  _selected.reset();
  _state = State::Waiting;
  if (item) item->unselected();
}

}  // namespace engine
