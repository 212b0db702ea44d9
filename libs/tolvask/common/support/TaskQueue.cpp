/*
 * Passes tasks from the threads that add them to the worker and back to the main thread for
 * delivery. A one-shot task goes from the queued list through runOnceTask() to the finished list,
 * where callbackAndClearFinishTasks() runs it again with false and then finishes it. A loop task
 * stays in its vector and is run on both threads from a copy until removeTask() takes it out.
 */
#include "libs/tolvask/common/support/TaskQueue.h"

#include <algorithm>

#include "libs/tolvask/common/support/Task.h"

namespace tolvask {

TaskQueue::~TaskQueue() { clear(); }

void TaskQueue::clear() {
  std::list<Task*> queued, finished;
  std::vector<Task*> loop;
  {
    // The lists are swapped out so that task destructors run unlocked; one that called back into
    // the queue would otherwise deadlock.
    std::lock_guard<std::mutex> lock(_mutex);
    queued.swap(_queued);
    finished.swap(_finished);
    loop.swap(_loop);
  }
  for (Task* t : queued) delete t;
  for (Task* t : finished) delete t;
  for (Task* t : loop) delete t;
}

void TaskQueue::addTask(Task* task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(_mutex);
  _queued.push_back(task);
}

void TaskQueue::addLoopTask(Task* task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(_mutex);
  _loop.push_back(task);
}

void TaskQueue::removeTask(Task* task) {
  int removals = 0;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    auto queuedBefore = _queued.size();
    _queued.remove(task);
    removals += static_cast<int>(queuedBefore - _queued.size());
    auto loopEnd = std::remove(_loop.begin(), _loop.end(), task);
    removals += static_cast<int>(_loop.end() - loopEnd);
    _loop.erase(loopEnd, _loop.end());
  }
  // Finishing is idempotent and may delete the task, so a task found in both places is finished once.
  if (removals > 0) task->finish();
}

void TaskQueue::runOnceTask() {
  Task* task = nullptr;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_queued.empty()) return;
    task = _queued.front();
    _queued.pop_front();
    // Counting under the same lock as the pop keeps undelivered() steady: one queued task reads as
    // 1 while queued, running and finished.
    ++_running;
    task->markBusy();
  }
  task->run(true);
  // Idle before it reaches the finished list: the task is then always deleted by the main thread's finish().
  task->stopRun();
  std::lock_guard<std::mutex> lock(_mutex);
  --_running;
  _finished.push_back(task);
}

std::vector<Task*> TaskQueue::takeLoopTasks(bool markBusy) {
  std::lock_guard<std::mutex> lock(_mutex);
  // Marking under the queue's mutex means a removeTask() that comes next finds the task busy, so
  // its finish() leaves the deletion to stopRun().
  if (markBusy)
    for (Task* t : _loop) t->markBusy();
  return _loop;
}

void TaskQueue::runLoopTasks() {
  for (Task* t : takeLoopTasks(true)) {
    t->run(true);
    t->stopRun();
  }
}

void TaskQueue::callbackAndClearFinishTasks() {
  std::list<Task*> done;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    done.swap(_finished);
  }
  for (Task* t : done) {
    t->run(false);
    t->finish();
  }
  for (Task* t : takeLoopTasks(false)) t->run(false);
}

bool TaskQueue::empty() {
  std::lock_guard<std::mutex> lock(_mutex);
  return _queued.empty() && _finished.empty() && _loop.empty();
}

std::size_t TaskQueue::undelivered() {
  std::lock_guard<std::mutex> lock(_mutex);
  return _queued.size() + _running + _finished.size();
}

}  // namespace tolvask
