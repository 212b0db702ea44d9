#pragma once

#include <cstddef>
#include <list>
#include <mutex>
#include <vector>

namespace tolvask {

class Task;

// The queued, finished and loop tasks of one worker. The mutex guards the three collections and is never
// held while a task runs.
class TaskQueue {
 public:
  TaskQueue() = default;
  // Deletes what is still held (the worker has stopped by then).
  ~TaskQueue();
  // Deletes every task still held, undelivered (the worker has stopped).
  void clear();
  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;

  // Appends to the queued tasks (any thread).
  void addTask(Task* task);
  // Adds a task that runs every cycle on the worker and every delivery on the main thread.
  void addLoopTask(Task* task);
  // Removes the task from the queued and loop tasks, finishing it once per removal.
  void removeTask(Task* task);

  // Worker: runs the first queued task, then hands it to the finished list.
  void runOnceTask();
  // Worker: runs every loop task once.
  void runLoopTasks();
  // Main thread: delivers every finished task in order, then runs the loop tasks' main-thread side.
  void callbackAndClearFinishTasks();

  bool empty();
  // Queued tasks, the one the worker runs and finished ones not delivered yet: the answers still to come (any
  // thread). Loop tasks are not counted.
  std::size_t undelivered();

 private:
  std::vector<Task*> takeLoopTasks(bool markBusy);

  std::mutex _mutex;
  std::list<Task*> _queued;
  std::list<Task*> _finished;
  std::vector<Task*> _loop;
  std::size_t _running = 0;  // taken by the worker, not yet in the finished list
};

}  // namespace tolvask
