#pragma once

#include "engine/scene/Motion.h"

// An instant motion that removes every child of its target.
class CCRemoveChilds : public engine::InstantMotion {
 public:
  // Autoreleased; cleanup: whether the removed children are cleaned up.
  static CCRemoveChilds* create(bool cleanup);
  void update(float t) override;
  engine::Motion* copy() const override { return create(_cleanup); }
  engine::Motion* reversed() const override { return create(_cleanup); }

 private:
  explicit CCRemoveChilds(bool cleanup) : _cleanup(cleanup) {}
  bool _cleanup;
};
