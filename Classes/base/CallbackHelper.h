#pragma once

#include <functional>

#include "engine/base/RefCounted.h"

// A counted "then do this" step: holders retain it, and most run it once on the next frame.
class CallbackHelper : public engine::RefCounted {
 public:
  // Autoreleased: it dies at the end of the frame unless somebody retains or schedules it.
  static CallbackHelper* create(std::function<void()> fn);
  // Runs the callable now; an empty one throws std::bad_function_call (a programming error).
  void run();
  // Runs it once at the next scheduler tick; the scheduler holds a reference until then.
  void scheduleOnce();

 private:
  explicit CallbackHelper(std::function<void()> fn) : _fn(std::move(fn)) {}
  std::function<void()> _fn;
};
