/*
 * Checks a helper that wraps a callable and runs it either at once or on the next frame, where a
 * pending run keeps an otherwise unowned helper alive.
 */
#include "base/CallbackHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/support/FrameStepper.h"

using testing_support::FrameStepper;

TEST(CallbackHelper, RunCallsTheCallableAtOnce) {
  int runs = 0;
  CallbackHelper::create([&] { ++runs; })->run();
  EXPECT_EQ(runs, 1);
}

TEST(CallbackHelper, RunningAnEmptyCallableThrowsBadFunctionCall) {
  EXPECT_THROW(CallbackHelper::create(nullptr)->run(), std::bad_function_call);
}

TEST(CallbackHelper, UnretainedScheduledHelperRunsOnceOnTheNextFrameAndIsFreed) {
  FrameStepper f;
  int runs = 0;
  auto token = std::make_shared<int>(0);
  CallbackHelper::create([&runs, token] { ++runs; })->scheduleOnce();
  EXPECT_EQ(runs, 0);
  // One reference is the local token, the other the copy inside the callable, so two means the
  // helper still exists.
  EXPECT_EQ(token.use_count(), 2);
  f.step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(token.use_count(), 1);  // the helper and its callable are gone
  f.stepFrames(5);
  EXPECT_EQ(runs, 1);
}

TEST(CallbackHelper, RetainedHelperCanBeScheduledAgain) {
  FrameStepper f;
  int runs = 0;
  engine::Retained<CallbackHelper> helper = CallbackHelper::create([&] { ++runs; });
  helper->scheduleOnce();
  f.step();
  helper->scheduleOnce();
  helper->scheduleOnce();  // still one pending run
  f.stepFrames(3);
  // Two runs from three calls: one for the first schedule, one for the pair made before the next
  // frame.
  EXPECT_EQ(runs, 2);
}
