/*
 * Wraps a callable in an autoreleased object that runs it directly or through a one-shot timer on
 * the shared scheduler.
 */
#include "base/CallbackHelper.h"

#include "engine/scene/Timers.h"

CallbackHelper* CallbackHelper::create(std::function<void()> fn) {
  auto* helper = new CallbackHelper(std::move(fn));
  helper->autorelease();
  return helper;
}

void CallbackHelper::run() { _fn(); }

void CallbackHelper::scheduleOnce() {
  engine::Timers::shared().schedule(
      this, "CallbackHelper::run", 0, [this](float) { run(); }, 0, 0, false);
}
