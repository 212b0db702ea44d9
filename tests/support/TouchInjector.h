#pragma once

#include <map>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/input/Touch.h"

namespace engine {
class Node;
}

namespace testing_support {

// Puts touches into the engine's touch router, in design points (y up), as the host would: the delivery
// switch, priorities and swallowing all apply. No frame is stepped.
class TouchInjector {
 public:
  void down(int id, const engine::Point& p);
  void move(int id, const engine::Point& p);
  void up(int id, const engine::Point& p);
  void cancel(int id, const engine::Point& p);
  // Down and up at one point, with an id no finger holds.
  void tap(const engine::Point& p);
  // Taps the centre of the node's bounding box in world space.
  void tapNode(const engine::Node* node);
  // Down at from, `steps` evenly spaced moves ending at to, then up there.
  void drag(const engine::Point& from, const engine::Point& to, int steps);
  // The touch a finger holds, or null.
  engine::Touch* touch(int id) const;

 private:
  engine::Touch* held(int id, const engine::Point& p);
  int freeId() const;
  std::map<int, engine::Retained<engine::Touch>> _touches;
};

// The centre of a node's bounding box in world space.
engine::Point worldCentre(const engine::Node* node);

}  // namespace testing_support
