#include "engine/base/MainQueue.h"

#include <deque>
#include <mutex>
#include <thread>

namespace engine {
namespace {

std::mutex gMutex;
std::deque<std::function<void()>> gQueue;
std::thread::id gMainThread;
bool gMainKnown = false;

}  // namespace

void MainQueue::post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(gMutex);
  gQueue.push_back(std::move(fn));
}

void MainQueue::drain() {
  std::unique_lock<std::mutex> lock(gMutex);
  // Most frames find nothing: an idle frame neither swaps nor allocates.
  if (gQueue.empty()) return;
  std::deque<std::function<void()>> batch;
  batch.swap(gQueue);
  lock.unlock();
  for (auto& fn : batch) fn();
}

std::size_t MainQueue::pendingCount() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gQueue.size();
}

void MainQueue::clear() {
  std::deque<std::function<void()>> dropped;
  std::lock_guard<std::mutex> lock(gMutex);
  dropped.swap(gQueue);
}

bool MainQueue::isMainThread() {
  std::lock_guard<std::mutex> lock(gMutex);
  return !gMainKnown || gMainThread == std::this_thread::get_id();
}

void MainQueue::markMainThread() {
  std::lock_guard<std::mutex> lock(gMutex);
  gMainThread = std::this_thread::get_id();
  gMainKnown = true;
}

}  // namespace engine
