/*
 * Steps a task queue on a single thread, calling its worker side and its main-thread side in turn,
 * and compares the recorded events. A queued task runs once on the worker side, waits on a
 * finished list, then gets its main run and is let go; a loop task stays until removed. Probe
 * tasks log their own deletion, so the same event lists also show who still owns a task.
 */
#include "libs/tolvask/common/support/TaskQueue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/libs/tolvask/common/support/ProbeTask.h"

using tolvask::TaskQueue;
using tolvask_testing::EventLog;
using tolvask_testing::ProbeTask;
using Events = std::vector<std::string>;

TEST(TaskQueue, QueuedTasksRunOnePerCallAndAreDeliveredInOrder) {
  EventLog log;
  TaskQueue q;
  for (const char* name : {"a", "b", "c"}) q.addTask(new ProbeTask(&log, name));
  q.runOnceTask();
  q.runOnceTask();
  EXPECT_EQ(log.events(), (Events{"a:worker", "b:worker"}));
  // Each task is finished right after its own main run, before the next one is delivered, hence
  // a:deleted comes before b:main.
  q.callbackAndClearFinishTasks();
  EXPECT_EQ(log.events(), (Events{"a:worker", "b:worker", "a:main", "a:deleted", "b:main", "b:deleted"}));
  q.runOnceTask();
  q.callbackAndClearFinishTasks();
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(log.events().back(), "c:deleted");
}

TEST(TaskQueue, RemovedTaskIsFinishedWithoutEverRunning) {
  EventLog log;
  TaskQueue q;
  auto* a = new ProbeTask(&log, "a");
  q.addTask(a);
  q.addTask(new ProbeTask(&log, "b"));
  // The queue was the sole holder, so the task is deleted inside this call and the pointer is dead
  // from here on. It gets neither a worker nor a main run.
  q.removeTask(a);
  EXPECT_EQ(log.events(), (Events{"a:deleted"}));
  q.runOnceTask();
  q.callbackAndClearFinishTasks();
  EXPECT_EQ(log.events(), (Events{"a:deleted", "b:worker", "b:main", "b:deleted"}));
}

// Once the worker side has run, removal no longer applies: the task waits for delivery, and its
// main run and deletion still follow.
TEST(TaskQueue, RemovingATaskThatAlreadyRanLeavesItsDeliveryAlone) {
  EventLog log;
  TaskQueue q;
  auto* a = new ProbeTask(&log, "a");
  q.addTask(a);
  q.runOnceTask();
  q.removeTask(a);
  q.callbackAndClearFinishTasks();
  EXPECT_EQ(log.events(), (Events{"a:worker", "a:main", "a:deleted"}));
}

TEST(TaskQueue, TaskStillHeldByItsCreatorOutlivesItsDelivery) {
  EventLog log;
  TaskQueue q;
  // With released set to false the creator keeps its reference, so delivery drops only the queue's
  // share and the last release() deletes the task.
  auto* a = new ProbeTask(&log, "a", /*released=*/false);
  q.addTask(a);
  q.runOnceTask();
  q.callbackAndClearFinishTasks();
  EXPECT_EQ(log.events(), (Events{"a:worker", "a:main"}));
  a->release();
  EXPECT_EQ(log.events().back(), "a:deleted");
}

TEST(TaskQueue, LoopTasksRunEveryCycleUntilRemoved) {
  EventLog log;
  TaskQueue q;
  auto* loop = new ProbeTask(&log, "l");
  q.addLoopTask(loop);
  q.runLoopTasks();
  q.runLoopTasks();
  // Two worker runs before a delivery lead to one main run, and the task stays in the queue
  // afterwards.
  q.callbackAndClearFinishTasks();
  EXPECT_EQ(log.events(), (Events{"l:worker", "l:worker", "l:main"}));
  q.removeTask(loop);
  EXPECT_EQ(log.events().back(), "l:deleted");
  EXPECT_TRUE(q.empty());
}

TEST(TaskQueue, QueueDeletesWhatItStillHoldsWhenItGoes) {
  // The log is declared outside the inner block because the queue's destructor deletes tasks that
  // still write to it.
  EventLog log;
  {
    TaskQueue q;
    q.addTask(new ProbeTask(&log, "ran"));
    q.addTask(new ProbeTask(&log, "queued"));
    q.runOnceTask();
  }
  auto events = log.events();
  // Counts are compared rather than positions, so the test does not fix whether finished or
  // waiting tasks are deleted first.
  EXPECT_EQ(std::count(events.begin(), events.end(), "queued:deleted"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "ran:deleted"), 1);
}

namespace {

// Notes how many answers the queue still owes while the worker runs it.
class CountingTask : public tolvask::Task {
 public:
  CountingTask(TaskQueue* queue, std::size_t* seen) : Task(true), _queue(queue), _seen(seen) {}
  void run(bool onWorker) override {
    // Asks the queue from inside a running task, so undelivered() must be callable while
    // runOnceTask() is in progress.
    if (onWorker) *_seen = _queue->undelivered();
  }

 private:
  TaskQueue* _queue;
  std::size_t* _seen;
};

}  // namespace

// Two queued tasks give 2, and the loop task adds nothing. The count stays 2 while the first one
// runs and after it has finished, drops to 1 with its delivery, and reaches 0 after the second
// delivery.
TEST(TaskQueue, ATaskIsOwedFromItsQueuingUntilItsDelivery) {
  EventLog log;
  TaskQueue q;
  std::size_t whileRunning = 0;
  q.addTask(new CountingTask(&q, &whileRunning));
  q.addTask(new ProbeTask(&log, "b"));
  q.addLoopTask(new ProbeTask(&log, "loop"));
  EXPECT_EQ(q.undelivered(), 2u) << "loop tasks are not answers";
  q.runOnceTask();
  EXPECT_EQ(whileRunning, 2u) << "the running task still counts";
  EXPECT_EQ(q.undelivered(), 2u) << "finished, not delivered yet";
  q.callbackAndClearFinishTasks();
  EXPECT_EQ(q.undelivered(), 1u);
  q.runOnceTask();
  q.callbackAndClearFinishTasks();
  EXPECT_EQ(q.undelivered(), 0u);
}
