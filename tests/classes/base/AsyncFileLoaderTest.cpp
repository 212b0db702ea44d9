/*
 * Checks that files read on a worker thread reach their callbacks on the frame loop, one per frame
 * and in the order of the requests. load() queues a path and schedules a single delivery timer;
 * the worker fills the ready list, and each frame hands over one buffer until nothing is pending
 * and the timer goes. The tests separate the two halves by waiting in real time for the reading
 * and stepping frames for the delivery.
 */
#include "base/AsyncFileLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Stage.h"
#include "engine/scene/Timers.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDirs.h"

using testing_support::FrameStepper;
using testing_support::TempWritableDir;

namespace {

// Must match the key the loader schedules under, since the timer is looked up and cancelled by it.
const char* const kDeliveryKey = "AsyncFileLoader::addFileAsyncCallBack";

std::vector<std::string> writeFiles(const TempWritableDir& dir, int n) {
  std::vector<std::string> paths;
  for (int i = 0; i < n; ++i) {
    paths.push_back(dir.path() + "f" + std::to_string(i));
    // The temporary stream closes at the end of the statement, so each file is complete on disk
    // before its path is given to a loader.
    std::ofstream(paths.back(), std::ios::binary) << "file " << i;
  }
  return paths;
}

// Waits (real time) until the worker has read count files, without stepping frames.
bool waitReady(const AsyncFileLoader& loader, std::size_t count) {
  // Gives up after 2000 waits of 5 ms, about ten seconds, so a stuck worker fails the test instead
  // of hanging it.
  for (int i = 0; i < 2000 && loader.readyCount() < count; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return loader.readyCount() >= count;
}

}  // namespace

TEST(AsyncFileLoader, DeliversOneFilePerFrameInRequestOrderThenUnschedules) {
  FrameStepper f;
  TempWritableDir dir;
  engine::Retained<AsyncFileLoader> loader = AsyncFileLoader::create();
  std::vector<std::string> got;
  std::vector<std::uint64_t> frames;
  for (const std::string& path : writeFiles(dir, 10))
    loader->load(path.c_str(), [&](engine::ByteBuffer* bytes) {
      got.push_back(bytes->str());
      frames.push_back(engine::Stage::shared().frameIndex());
    });
  EXPECT_EQ(loader->pendingCount(), 10);
  EXPECT_TRUE(engine::Timers::shared().isScheduled(loader.get(), kDeliveryKey));
  // Everything is read before the first frame, so the one-by-one delivery below comes from the
  // loader's own pacing and not from slow reading.
  ASSERT_TRUE(waitReady(*loader, 10));
  for (int i = 0; i < 10; ++i) {
    f.step();
    EXPECT_EQ(got.size(), static_cast<std::size_t>(i + 1));
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], "file " + std::to_string(i));
  for (int i = 1; i < 10; ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1);
  EXPECT_EQ(loader->pendingCount(), 0);
  EXPECT_FALSE(engine::Timers::shared().isScheduled(loader.get(), kDeliveryKey));
}

TEST(AsyncFileLoader, ALoadWhileOthersArePendingSchedulesDeliveryOnce) {
  FrameStepper f;
  TempWritableDir dir;
  engine::Retained<AsyncFileLoader> loader = AsyncFileLoader::create();
  auto paths = writeFiles(dir, 2);
  const std::size_t before = engine::Timers::shared().count();
  int delivered = 0;
  loader->load(paths[0].c_str(), [&](engine::ByteBuffer*) { ++delivered; });
  loader->load(paths[1].c_str(), [&](engine::ByteBuffer*) { ++delivered; });
  // Two loads add one timer, not two; a second one would deliver twice per frame.
  EXPECT_EQ(engine::Timers::shared().count(), before + 1);
  ASSERT_TRUE(f.stepUntilReal([&] { return delivered == 2; }));
}

TEST(AsyncFileLoader, MissingFileDeliversAnEmptyBuffer) {
  FrameStepper f;
  TempWritableDir dir;
  std::vector<std::size_t> sizes;
  AsyncFileLoader::share()->load((dir.path() + "nothing-here").c_str(),
                                 [&](engine::ByteBuffer* bytes) { sizes.push_back(bytes->size()); });
  // A null path takes the same route as a missing file: the callback still runs and gets a buffer
  // of size zero.
  AsyncFileLoader::share()->load(nullptr, [&](engine::ByteBuffer* bytes) { sizes.push_back(bytes->size()); });
  ASSERT_TRUE(f.stepUntilReal([&] { return sizes.size() == 2; }));
  EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 0}));
}

TEST(AsyncFileLoader, CallbackMayRetainTheBufferAndLoadAgain) {
  FrameStepper f;
  TempWritableDir dir;
  auto paths = writeFiles(dir, 2);
  engine::Retained<AsyncFileLoader> loader = AsyncFileLoader::create();
  engine::Retained<engine::ByteBuffer> kept;
  std::string second;
  loader->load(paths[0].c_str(), [&](engine::ByteBuffer* bytes) {
    kept = bytes;
    // Loads from inside a delivery, when the first request is just being finished. The new request
    // must keep or renew the timer, or it would never arrive.
    loader->load(paths[1].c_str(), [&](engine::ByteBuffer* b) { second = b->str(); });
  });
  ASSERT_TRUE(f.stepUntilReal([&] { return !second.empty(); }));
  f.stepFrames(2);
  // The retained buffer keeps its bytes after the callback has returned and later frames have run.
  EXPECT_EQ(kept->str(), "file 0");
  EXPECT_EQ(second, "file 1");
  EXPECT_EQ(loader->pendingCount(), 0);
}

TEST(AsyncFileLoader, LoaderGoingWhileTheWorkerReadsDropsTheRestSafely) {
  TempWritableDir dir;
  auto paths = writeFiles(dir, 50);
  int delivered = 0;
  {
    FrameStepper f;
    auto* loader = new AsyncFileLoader();
    for (const std::string& path : paths) loader->load(path.c_str(), [&](engine::ByteBuffer*) { ++delivered; });
    // The timer holds a reference to the loader. With it cancelled, the release() below gives up
    // the last one.
    engine::Timers::shared().cancel(loader, kDeliveryKey);  // drop the scheduler's reference
    f.step();
    loader->release();  // gone while the worker may still be reading
  }
  // Gives the worker time to come to an end after the loader has gone; no callback may run from
  // there.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(delivered, 0);
}
