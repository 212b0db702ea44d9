#pragma once

#include "engine/base/RefCounted.h"

namespace engine {

// The target a handler was registered for, not retained: once a given target is gone its handler is no
// longer run, so a late tap never reaches a closed screen.
class HandlerTarget {
 public:
  HandlerTarget() = default;
  explicit HandlerTarget(RefCounted* target) : _target(target), _given(target != nullptr) {}
  RefCounted* get() const { return _target.get(); }
  bool gone() const { return _given && !_target.get(); }
  bool is(const RefCounted* target) const { return _target.get() == target && (target || !_given); }

 private:
  WeakRef<RefCounted> _target;
  bool _given = false;
};

}  // namespace engine
