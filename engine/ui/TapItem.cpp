/*
 * Stores an item's handler with its target and runs it on activation.
 */
#include "engine/ui/TapItem.h"

namespace engine {

TapItem* TapItem::create() { return makeAutoreleased<TapItem>(); }

bool TapItem::init() {
  setAnchor(kAnchorCentre);
  return true;
}

void TapItem::activate() {
  if (!_enabled || !_handler || _target.gone()) return;
  // The handler may release this item or replace its handler, so both are held through the call.
  Retained<Node> keep(this);
  Handler fn = _handler;
  fn(this);
}

void TapItem::setHandler(RefCounted* target, Handler fn) {
  _target = HandlerTarget(target);
  _handler = std::move(fn);
}

}  // namespace engine
