#include "libs/tolvask/common/support/Task.h"

namespace tolvask {

std::mutex Task::g_lock;

void Task::finish() { setFlag(&Task::_finished); }

void Task::stopRun() { setFlag(&Task::_idle); }

void Task::release() { setFlag(&Task::_released); }

void Task::markBusy() {
  std::lock_guard<std::mutex> lock(g_lock);
  _idle = false;
}

void Task::setFlag(bool Task::*flag) {
  bool done;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    this->*flag = true;
    done = _released && _finished && _idle;
  }
  // Once all three are set no other party touches the task, so it can go outside the lock.
  if (done) delete this;
}

}  // namespace tolvask
