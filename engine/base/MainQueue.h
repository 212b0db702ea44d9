#pragma once

#include <functional>

namespace engine {

// Hands work from any thread to the main thread: drained at the start of each frame step, in post order.
// A closure posted during the drain runs at the next step.
class MainQueue {
 public:
  static void post(std::function<void()> fn);
  static void drain();
  static std::size_t pendingCount();
  // Drops undelivered closures (shut-down).
  static void clear();
  static bool isMainThread();
  // The calling thread becomes the main thread (the first Stage::shared() caller by default).
  static void markMainThread();
};

}  // namespace engine
