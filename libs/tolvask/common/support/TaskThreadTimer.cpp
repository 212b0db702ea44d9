#include "libs/tolvask/common/support/TaskThreadTimer.h"

#include "engine/scene/Timers.h"
#include "libs/tolvask/common/support/TaskThread.h"

namespace tolvask {

void TaskThreadTimer::init() {
  // Never released: the scheduler retains it and it lives until the process ends.
  static TaskThreadTimer* instance = new TaskThreadTimer();
  TaskThread::share()->init();
  engine::Timers::shared().schedule(instance, "tolvask.tasks", kInterval, [](float dt) { instance->run_schedule(dt); });
}

void TaskThreadTimer::run_schedule(float) { TaskThread::share()->run_schedule(); }

}  // namespace tolvask
