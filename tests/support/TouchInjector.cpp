/*
 * Turns finger actions into calls on the shared touch router, keeping one retained Touch per
 * finger id from press to lift or cancel. The compound gestures are built from down, move and up
 * under an id not in use, so they can run while a test holds other fingers down.
 */
#include "tests/support/TouchInjector.h"

#include "engine/input/TouchRouter.h"
#include "engine/scene/Node.h"

namespace testing_support {

using engine::Point;
using engine::TouchRouter;

engine::Touch* TouchInjector::touch(int id) const {
  auto it = _touches.find(id);
  return it == _touches.end() ? nullptr : it->second.get();
}

engine::Touch* TouchInjector::held(int id, const Point& p) {
  engine::Touch* t = touch(id);
  if (!t) {
    // A move or lift without a press still reaches the router, as a stray host event would.
    t = engine::Touch::create(id, p);
    _touches[id] = t;
  } else if (t->location() != p) {
    t->moveTo(p);
  }
  return t;
}

void TouchInjector::down(int id, const Point& p) {
  engine::Retained<engine::Touch> t = engine::Touch::create(id, p);
  _touches[id] = t;
  TouchRouter::shared().began(t.get());
}

void TouchInjector::move(int id, const Point& p) {
  engine::Touch* t = held(id, p);
  TouchRouter::shared().moved(t);
}

void TouchInjector::up(int id, const Point& p) {
  // Retained here because erasing the map entry drops its reference while the router still needs
  // the touch; touch(id) is already null when the router gets it.
  engine::Retained<engine::Touch> t = held(id, p);
  _touches.erase(id);
  TouchRouter::shared().ended(t.get());
}

void TouchInjector::cancel(int id, const Point& p) {
  engine::Retained<engine::Touch> t = held(id, p);
  _touches.erase(id);
  TouchRouter::shared().cancelled(t.get());
}

int TouchInjector::freeId() const {
  // With 0 and 2 held this gives 1.
  int id = 0;
  while (_touches.count(id)) ++id;
  return id;
}

void TouchInjector::tap(const Point& p) {
  int id = freeId();
  down(id, p);
  up(id, p);
}

Point worldCentre(const engine::Node* node) {
  // A null node gives the origin, so tapNode(nullptr) still taps there.
  if (!node) return Point::Zero;
  engine::Rect box = node->nodeToWorld().apply(engine::Rect(Point::Zero, node->contentSize()));
  return Point(box.midX(), box.midY());
}

void TouchInjector::tapNode(const engine::Node* node) { tap(worldCentre(node)); }

void TouchInjector::drag(const Point& from, const Point& to, int steps) {
  int id = freeId();
  down(id, from);
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    // From x 0 to x 100 in 4 steps the moves land on 25, 50, 75 and 100.
    float f = static_cast<float>(i) / static_cast<float>(steps);
    move(id, from + (to - from) * f);
  }
  up(id, to);
}

}  // namespace testing_support
