#pragma once

#include <mutex>

namespace tolvask {

// A unit of background work. It deletes itself once its creator has handed it over (released), no one
// will deliver it again (finished) and the worker is not running it (idle), whichever comes last.
class Task {
 public:
  virtual ~Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // onWorker is true on the worker thread (the work itself), false on the main thread (the delivery).
  virtual void run(bool onWorker) = 0;

  // Sets finished; deletes the task when it was the last flag.
  void finish();
  // Sets idle; deletes the task when it was the last flag.
  void stopRun();
  // Sets released; deletes the task when it was the last flag.
  void release();

  // Guards the three flags of every task and the decision to delete.
  static std::mutex g_lock;

 protected:
  explicit Task(bool released) : _released(released) {}

 private:
  friend class TaskQueue;
  // Called under the queue's mutex when the worker takes the task.
  void markBusy();
  void setFlag(bool Task::*flag);

  bool _released;
  bool _finished = false;
  bool _idle = true;
};

}  // namespace tolvask
