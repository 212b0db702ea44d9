#include "engine/base/MainQueue.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Kept until exit: a worker may still post while statics are destroyed.
struct State {
  std::mutex mutex;
  std::vector<std::function<void()>> queue;
  std::vector<std::function<void()>> spare;  // a drained batch's storage, for the queue to take again
  // Set with the lock held whenever the queue is not empty; read without it, so that a frame finding nothing
  // does not take the lock a worker may be waiting for.
  std::atomic<bool> pending{false};
  std::thread::id mainThread;
  bool mainKnown = false;
};

State& state() {
  static State* s = new State();
  return *s;
}

}  // namespace

void MainQueue::post(std::function<void()> fn) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.queue.push_back(std::move(fn));
  s.pending.store(true, std::memory_order_release);
}

void MainQueue::drain() {
  State& s = state();
  // Most frames find nothing: an idle frame neither locks, swaps nor allocates.
  if (!s.pending.load(std::memory_order_acquire)) return;
  std::unique_lock<std::mutex> lock(s.mutex);
  std::vector<std::function<void()>> batch;
  batch.swap(s.queue);
  s.queue.swap(s.spare);
  s.pending.store(false, std::memory_order_relaxed);
  lock.unlock();
  for (auto& fn : batch) fn();
  batch.clear();
  // Kept so that the next frame's posts need not allocate; a large one is let go.
  if (batch.capacity() > 256) return;
  lock.lock();
  if (s.spare.capacity() < batch.capacity()) s.spare.swap(batch);
}

std::size_t MainQueue::pendingCount() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.queue.size();
}

void MainQueue::clear() {
  std::vector<std::function<void()>> dropped;
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  dropped.swap(s.queue);
  s.pending.store(false, std::memory_order_relaxed);
}

bool MainQueue::isMainThread() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return !s.mainKnown || s.mainThread == std::this_thread::get_id();
}

void MainQueue::markMainThread() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.mainThread = std::this_thread::get_id();
  s.mainKnown = true;
}

}  // namespace engine
