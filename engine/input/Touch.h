#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

// One finger on the screen: its id and where it is, was and began, in design points (y up).
class Touch : public RefCounted {
 public:
  static Touch* create(int id, const Point& location);
  int id() const { return _id; }
  const Point& location() const { return _location; }
  const Point& previousLocation() const { return _previous; }
  const Point& startLocation() const { return _start; }
  // The finger moved: the old location becomes the previous one.
  void moveTo(const Point& location);

 private:
  Touch(int id, const Point& location) : _id(id), _location(location), _previous(location), _start(location) {}
  int _id;
  Point _location;
  Point _previous;
  Point _start;
};

}  // namespace engine
