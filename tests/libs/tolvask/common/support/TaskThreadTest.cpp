/*
 * Runs the shared task thread for real and checks its cycles, its start and stop, and the timer
 * that delivers finished tasks on the main thread. Since all tests use the one
 * TaskThread::share(), they stop the worker and wait for it before relying on what it left behind.
 * Worker progress is awaited in real time, while timer delivery is driven by stepped frames.
 */
#include "libs/tolvask/common/support/TaskThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/base/MainQueue.h"
#include "libs/tolvask/common/support/TaskThreadTimer.h"
#include "tests/libs/tolvask/common/support/ProbeTask.h"
#include "tests/support/FrameStepper.h"

using tolvask::TaskThread;
using tolvask_testing::EventLog;
using tolvask_testing::ProbeTask;
using Steady = std::chrono::steady_clock;

namespace {

// Records when and on which thread each side ran.
class StampTask : public tolvask::Task {
 public:
  // Cycle and thread values are written by the worker and read by the test; mainOrder and
  // mainOnMainThread belong to the main side.
  struct Stamps {
    std::atomic<int> workerRuns{0};
    long cycle[3] = {};
    std::thread::id workerThread;
    std::vector<int> mainOrder;
    bool mainOnMainThread = true;
  };
  StampTask(Stamps* s, int index) : Task(true), _s(s), _index(index) {}
  void run(bool onWorker) override {
    if (onWorker) {
      _s->cycle[_index] = TaskThread::share()->cycleCount();
      _s->workerThread = std::this_thread::get_id();
      // Incremented last, so a test that sees the new count also sees the plain fields written
      // above it.
      _s->workerRuns.fetch_add(1);
    } else {
      _s->mainOrder.push_back(_index);
      _s->mainOnMainThread = _s->mainOnMainThread && engine::MainQueue::isMainThread();
    }
  }

 private:
  Stamps* _s;
  int _index;
};

// Polls every 2 ms and returns false once the limit has passed, so a stuck worker fails the test
// instead of hanging it.
bool waitReal(const std::function<bool()>& done, int ms = 5000) {
  auto deadline = Steady::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Steady::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void stopWorker() {
  // The call only asks the worker to stop, so the state is polled until it has. A failed ASSERT
  // here leaves this helper, not the calling test.
  TaskThread::share()->destory();
  ASSERT_TRUE(waitReal([] { return TaskThread::share()->state() == TaskThread::Stopped; }));
}

}  // namespace

TEST(TaskThread, QueuedTasksRunInOrderEachInItsOwnCycle) {
  // Needed for the isMainThread() check made in the main run.
  engine::MainQueue::markMainThread();
  StampTask::Stamps s;
  ASSERT_TRUE(TaskThread::share()->init());
  for (int i = 0; i < 3; ++i) TaskThread::share()->queue()->addTask(new StampTask(&s, i));
  ASSERT_TRUE(waitReal([&] { return s.workerRuns.load() == 3; }));
  // A task counts its run before it returns, so the third may not be on the finished list yet;
  // stopping first lets run_schedule() deliver all three.
  stopWorker();
  EXPECT_NE(s.workerThread, std::this_thread::get_id());
  // Consecutive cycle numbers show that one cycle takes one queued task.
  for (int i = 1; i < 3; ++i) EXPECT_EQ(s.cycle[i], s.cycle[i - 1] + 1);
  TaskThread::share()->run_schedule();
  EXPECT_EQ(s.mainOrder, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(s.mainOnMainThread);
}

// A second init() while the worker is up returns false and changes nothing the test relies on;
// after a full stop it succeeds again.
TEST(TaskThread, StartsOnceAndCanStartAgainAfterStopping) {
  EXPECT_TRUE(TaskThread::share()->init());
  EXPECT_FALSE(TaskThread::share()->init());
  stopWorker();
  EXPECT_TRUE(TaskThread::share()->init());
  EXPECT_TRUE(waitReal([] { return TaskThread::share()->state() == TaskThread::Running; }));
}

TEST(TaskThreadTimer, FinishedTasksReachTheMainThreadWithTheNextDelivery) {
  testing_support::FrameStepper frames;
  frames.step();  // the first step makes this the main thread
  EventLog log;
  tolvask::TaskThreadTimer::init();
  TaskThread::share()->queue()->addTask(new ProbeTask(&log, "t"));
  ASSERT_TRUE(waitReal([&] { return log.size() == 1; }));
  // Once the worker has stopped the task is surely on the finished list.
  stopWorker();
  // After 0.15 s of frame time nothing has been delivered, and after 0.25 s it has, so delivery
  // waits for the timer instead of happening on the next frame.
  frames.stepFor(0.15f, 0.05f);
  EXPECT_EQ(log.events(), (std::vector<std::string>{"t:worker"}));
  frames.stepFor(0.1f, 0.05f);
  EXPECT_EQ(log.events(), (std::vector<std::string>{"t:worker", "t:main", "t:deleted"}));
}
