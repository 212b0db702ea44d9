/*
 * Creates autoreleased touches and keeps the last location as the previous one on each move.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Point& location) {
  auto* t = new Touch(id, location);
  t->autorelease();
  return t;
}

void Touch::moveTo(const Point& location) {
  _previous = _location;
  _location = location;
}

}  // namespace engine
