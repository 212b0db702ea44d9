#pragma once

#include "engine/base/RefCounted.h"

namespace tolvask {

// The scheduler target of the main-thread delivery of finished tasks, every 0.2 s.
class TaskThreadTimer : public engine::RefCounted {
 public:
  static constexpr float kInterval = 0.2f;

  // Starts the worker and the delivery timer (once, at application start).
  static void init();
  void run_schedule(float dt);

 private:
  TaskThreadTimer() = default;
};

}  // namespace tolvask
