/*
 * Hands posted work through one locked queue to a loop on the thread, which takes the oldest
 * piece, runs it with the lock dropped and signals idle once the queue is empty.
 */
#include "platform/JavaThread.h"

namespace platform {

JavaThread::JavaThread() : _thread([this] { run(); }) {}

JavaThread::~JavaThread() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  _thread.join();
}

void JavaThread::post(Work work) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _queue.push_back(std::move(work));
  }
  _wake.notify_all();
}

void JavaThread::waitIdle() {
  std::unique_lock<std::mutex> lock(_mutex);
  _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

void JavaThread::run() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
    if (_queue.empty()) return;  // stopping, and nothing left
    Work work = std::move(_queue.front());
    _queue.pop_front();
    _busy = true;
    lock.unlock();
    {
      FakeJniEnv env;
      work(env);
    }
    lock.lock();
    // The queue is already empty while its last piece runs, so the idle wait needs this flag too.
    _busy = false;
    if (_queue.empty()) _idle.notify_all();
  }
}

}  // namespace platform
