/*
 * Covers the engine's base services: reference counting with release pools, the main-thread queue,
 * log capture, the manual clock and the random generator. Stage::step ties the first two together,
 * as one step runs the posted work and drains the pool. Work or objects added during such a drain
 * wait for the next one, which keeps a drain finite. Most of these services are shared by the
 * whole process, so a test sets the state it relies on first.
 */
#include "engine/base/RefCounted.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

// Reports its own destruction through a flag, because the object cannot be asked once it is gone.
// The flag must outlive the probe.
struct Probe : RefCounted {
  explicit Probe(bool* flag) : destroyed(flag) {}
  ~Probe() override { *destroyed = true; }
  bool* destroyed;
};

}  // namespace

TEST(RefCounted, AutoreleasedObjectDiesAtTheEndOfTheFrame) {
  bool gone = false;
  auto* p = new Probe(&gone);
  p->autorelease();
  EXPECT_FALSE(gone);
  // A new object starts with one reference, and autorelease hands that one to the pool. The step
  // drains the pool, which drops it.
  Stage::shared().step(1.0f / 60);
  EXPECT_TRUE(gone);
}

TEST(RefCounted, RetainedObjectSurvivesTheDrain) {
  bool gone = false;
  Retained<Probe> keep;
  {
    auto* p = new Probe(&gone);
    p->autorelease();
    // Adds a second reference. The drain takes the first away, so the count is 1 afterwards and
    // reset destroys the probe.
    keep = p;
  }
  Stage::shared().step(1.0f / 60);
  EXPECT_FALSE(gone);
  EXPECT_EQ(keep->refCount(), 1);
  keep.reset();
  EXPECT_TRUE(gone);
}

TEST(RefCounted, WeakRefTurnsNullWhenTheObjectGoes) {
  bool gone = false;
  auto* p = new Probe(&gone);
  WeakRef<Probe> weak(p);
  EXPECT_EQ(weak.get(), p);
  // The weak reference adds nothing to the count, so this single release is enough to destroy the
  // probe.
  p->release();
  EXPECT_TRUE(gone);
  EXPECT_EQ(weak.get(), nullptr);
}

TEST(RefCounted, ObjectsAutoreleasedDuringADrainGoAtTheNextDrain) {
  bool second = false;
  struct Chained : RefCounted {
    explicit Chained(bool* f) : flag(f) {}
    // Runs while the pool is being drained and puts a new object into it. The first drain must
    // leave that object alone, and the second destroys it.
    ~Chained() override { (new Probe(flag))->autorelease(); }
    bool* flag;
  };
  (new Chained(&second))->autorelease();
  ReleasePool::drainCurrent();
  EXPECT_FALSE(second);
  ReleasePool::drainCurrent();
  EXPECT_TRUE(second);
}

TEST(RefCounted, WorkerScopeDrainsItsOwnPool) {
  bool gone = false;
  {
    // The scope brings a pool of its own and drains it on leaving, so no stage step is needed.
    ReleasePool::Scope scope;
    (new Probe(&gone))->autorelease();
    EXPECT_FALSE(gone);
  }
  EXPECT_TRUE(gone);
}

TEST(RefCounted, ClassNameIsUnqualified) {
  Retained<Node> n = Node::create();
  EXPECT_EQ(n->className(), "Node");
  Retained<BoxedInt> b = BoxedInt::create(7);
  EXPECT_EQ(b->value(), 7);
  Retained<ByteBuffer> bytes = ByteBuffer::create("abc", 3);
  EXPECT_EQ(bytes->str(), "abc");
}

TEST(MainQueue, WorkPostedFromAnotherThreadRunsAtTheNextStepInOrder) {
  std::vector<int> order;
  std::thread worker([&] {
    MainQueue::post([&] { order.push_back(1); });
    MainQueue::post([&] {
      order.push_back(2);
      MainQueue::post([&] { order.push_back(3); });  // posted during the drain: next step
    });
  });
  // After the join both outer posts are queued and the worker no longer runs, so an empty order
  // proves that posting does not run the work at once.
  worker.join();
  EXPECT_TRUE(order.empty());
  Stage::shared().step(0);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  Stage::shared().step(0);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainQueue, AWorkerPostingWhileTheProcessEndsFindsTheQueueStillThere) {
  // The worker keeps posting while statics are destroyed at exit: in a process of its own (the program
  // started afresh for this test alone), so that the worker is gone with it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static std::atomic<bool> posted{false};
        std::thread([] {
          // The thread is detached and never stops, so it is still posting when std::exit destroys
          // the statics. A crash there would change the exit status and fail the test.
          for (;;) {
            MainQueue::post([] {});
            posted = true;
          }
        }).detach();
        while (!posted) std::this_thread::yield();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Log, CaptureRecordsAndRedactsUrls) {
  Log::Capture capture;
  Log::logf(LogLevel::Error, "assert", "%s function:%s line:%d", "A.cpp", "f", 3);
  EXPECT_TRUE(capture.contains(LogLevel::Error, "assert", "A.cpp function:f line:3"));
  EXPECT_EQ(Log::redactUrl("http://h/zone/1/X?gsessionId=abc&type=2&token=zz"),
            "http://h/zone/1/X?gsessionId=***&type=2&token=***");
  EXPECT_EQ(Log::redactUrl("http://h/x"), "http://h/x");
}

TEST(Clock, ManualClockMovesOnlyWhenAdvanced) {
  Clock::useManual(1000000);
  EXPECT_EQ(Clock::wallMs(), 1000000);
  std::int64_t mono = Clock::monotonicMs();
  // A frame is 16.67 ms, so the clock has to carry the fractions: 60 steps cut to 16 ms would add
  // up to 960, not 1000.
  for (int i = 0; i < 60; ++i) Clock::advanceSeconds(1.0 / 60);
  EXPECT_EQ(Clock::wallMs(), 1001000);
  EXPECT_EQ(Clock::monotonicMs() - mono, 1000);
}

TEST(Random, MatchesTheDrand48Sequence) {
  Random& r = Random::shared();
  r.seed(42);
  srand48(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r.next31(), lrand48());
  // Scripted values are handed out first, in order, in place of the seeded sequence.
  r.script({7, 9});
  EXPECT_EQ(r.next31(), 7);
  EXPECT_EQ(r.next31(), 9);
}
