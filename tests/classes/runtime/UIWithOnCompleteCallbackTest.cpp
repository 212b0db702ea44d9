/*
 * Checks when a stored completion callback runs and how long it is held. Completing only schedules
 * it, so a frame must be stepped before its effect shows.
 */
#include "runtime/UIWithOnCompleteCallback.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/FrameStepper.h"

using testing_support::FrameStepper;

TEST(UIWithOnCompleteCallback, CompletionIsScheduledAndStaysHeld) {
  FrameStepper f;
  int runs = 0;
  UIWithOnCompleteCallback ui;
  ui.setOnCompleteCallback(CallbackHelper::create([&] { ++runs; }));
  f.step();  // the pool's reference is gone; the mix-in still holds one
  ui.onComplete();
  EXPECT_EQ(runs, 0);
  f.step();
  EXPECT_EQ(runs, 1);
  ui.onComplete();
  f.step();
  EXPECT_EQ(runs, 2);
}

TEST(UIWithOnCompleteCallback, ReplacingOrDestroyingReleasesWithoutRunning) {
  FrameStepper f;
  int runs = 0;
  // The shared pointers serve as probes: each lambda holds a copy, so a count of 2 means that the
  // callback is alive and 1 that it has been released.
  auto first = std::make_shared<int>(0), second = std::make_shared<int>(0);
  {
    UIWithOnCompleteCallback ui;
    ui.setOnCompleteCallback(CallbackHelper::create([&runs, first] { ++runs; }));
    ui.setOnCompleteCallback(CallbackHelper::create([&runs, second] { ++runs; }));
    // Lets the pool drop its own references, leaving the mix-in as the only holder.
    f.step();
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(second.use_count(), 2);
  }
  f.step();
  EXPECT_EQ(second.use_count(), 1);
  EXPECT_EQ(runs, 0);
}

TEST(UIWithOnCompleteCallback, NullCallbackCompletesWithNothing) {
  FrameStepper f;
  UIWithOnCompleteCallback ui;
  ui.setOnCompleteCallback(nullptr);
  // Completing without a callback must be harmless, both at the call and on the frame after it.
  ui.onComplete();
  f.step();
  EXPECT_EQ(ui.onCompleteCallback(), nullptr);
}
