#pragma once

namespace engine {

class Touch;

// Something the touch router offers touches to. A began that returns true claims the touch, so the
// moved, ended and cancelled of that touch come here. Leaves the router when destroyed.
class TouchHandler {
 public:
  TouchHandler() = default;
  TouchHandler(const TouchHandler&) = delete;
  TouchHandler& operator=(const TouchHandler&) = delete;
  virtual ~TouchHandler();

  virtual bool onTouchBegan(Touch* touch);
  virtual void onTouchMoved(Touch*) {}
  virtual void onTouchEnded(Touch*) {}
  virtual void onTouchCancelled(Touch*) {}
};

}  // namespace engine
