/*
 * Separates taps from scrolling in a menu: a touch must begin inside the touch rectangle, and once
 * it has moved past the threshold it counts as a drag, which releases the pressed item and ends
 * without reaching the base menu's end handling.
 */
#include "runtime/SVMenu.h"

#include <cmath>

#include "base/ValueFormat.h"
#include "engine/input/Touch.h"

SVMenu* SVMenu::create() {
  SVMenu* menu = engine::makeAutoreleased<SVMenu>();
  if (menu) menu->_touchRect = engine::Rect(menu->position(), menu->contentSize());
  return menu;
}

bool SVMenu::onTouchBegan(engine::Touch* touch) {
  _moved = false;
  _lastPoint = touchToNodeSpace(touch);
  // The rectangle is in world coordinates, so it is tested against the touch's location, not the
  // menu-space point.
  if (!_touchRect.contains(touch->location())) return false;
  return TapMenu::onTouchBegan(touch);
}

void SVMenu::onTouchMoved(engine::Touch* touch) {
  engine::Point now = touchToNodeSpace(touch);
  float distance = std::hypot(now.x - _lastPoint.x, now.y - _lastPoint.y);
  // Measured from where the touch began until it first goes past the threshold.
  if (!_moved && std::fabs(convertDistanceFromPointToInch(distance)) < kMoveInches) return;
  _lastPoint = now;
  // Stays set until the next touch begins, so moving back to the start does not turn a drag into a
  // tap.
  _moved = true;
  if (engine::TapItem* item = selectedItem()) item->unselected();
  TapMenu::onTouchMoved(touch);
}

void SVMenu::onTouchEnded(engine::Touch* touch) {
  if (_moved) {
    stopTracking();
    return;
  }
  TapMenu::onTouchEnded(touch);
}
