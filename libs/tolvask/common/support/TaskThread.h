#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "libs/tolvask/common/support/TaskQueue.h"

namespace tolvask {

// The library's one worker: each cycle of 100 ms it runs at most one queued task and every loop task;
// the main thread collects finished tasks through run_schedule().
class TaskThread {
 public:
  enum Event { Started = 0, Ended = 1 };
  enum State { Stopped = 0, Starting = 1, Running = 2, Stopping = 3 };

  static TaskThread* share();
  // Stops the worker and waits for it, so it never outlives the queue.
  ~TaskThread();

  // Starts the worker: true when it was stopped, false when already starting or running.
  bool init();
  // The worker stops after its current cycle.
  void destory();
  // Main thread: delivers finished tasks.
  void run_schedule();
  bool sub_thread_need_exit();
  void sub_thread_callback(Event event);

  TaskQueue* queue() { return &_queue; }
  int state();
  int cycleMs() const { return _cycleMs; }
  // Cycles the worker has begun since the process started.
  long cycleCount() const { return _cycles.load(); }

 private:
  TaskThread() = default;
  void workerMain();

  std::mutex _mutex;
  int _state = Stopped;
  const int _cycleMs = 100;
  std::atomic<long> _cycles{0};
  TaskQueue _queue;
  std::thread _worker;
};

}  // namespace tolvask
