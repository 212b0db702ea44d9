#pragma once

#include "engine/scene/Node.h"

// A touch-enabled layer that claims and counts every touch reaching it: what lies beneath the handlers tested.
class TouchCounter : public engine::InputLayer {
 public:
  // Registered at the priority once it enters a running scene.
  static TouchCounter* create(int priority = 0) {
    auto* layer = engine::makeAutoreleased<TouchCounter>();
    layer->setTouchPriority(priority);
    layer->setTouchEnabled(true);
    return layer;
  }
  bool onTouchBegan(engine::Touch*) override {
    ++touches;
    return true;
  }
  int touches = 0;
};
