#include <chrono>
#include <thread>

#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "libs/tolvask/common/support/TaskThread.h"
#include "libs/tolvask/common/utils/PacketSecurity.h"
#include "tests/support/Takedown.h"

namespace {

// The maker library's part: its worker stopped (it ends within a cycle) with no task left to deliver, the
// platform client unconfigured and the server key forgotten.
void takeDownLibrary() {
  tolvask::TaskThread* worker = tolvask::TaskThread::share();
  worker->destory();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (worker->state() != tolvask::TaskThread::Stopped && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  worker->queue()->clear();
  tolvask::PlatformSdk::shared()->reset();
  tolvask::PacketSecurity::forgetKey();
}

const bool kRegistered = (testing_support::addTakedown(testing_support::TakedownLayer::Library, takeDownLibrary), true);

}  // namespace
