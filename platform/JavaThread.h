#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/FakeJniEnv.h"

namespace platform {

// A Java thread of the stand-ins: runs posted work in post order, each piece with a JNI environment of its
// own that lives as long as that piece (its local references). Going, it finishes the work already posted and
// joins, so work never owns the thread it runs on. Thread-safe.
class JavaThread {
 public:
  using Work = std::function<void(FakeJniEnv& env)>;

  JavaThread();
  ~JavaThread();
  JavaThread(const JavaThread&) = delete;
  JavaThread& operator=(const JavaThread&) = delete;

  void post(Work work);
  // Returns once everything posted before the call has run. Never call it from the thread itself.
  void waitIdle();

 private:
  void run();

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<Work> _queue;
  bool _busy = false;
  bool _stopping = false;
  std::thread _thread;  // last: starts once the rest is ready
};

}  // namespace platform
