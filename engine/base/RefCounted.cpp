/*
 * Counts references atomically and deletes an object on the release that takes its count from 1 to
 * 0. A per-thread stack of pools holds the references given up by autorelease() until
 * drainCurrent() or the end of a Scope releases them. Objects from ByteBuffer::create() carry such
 * a pending release, so a caller that keeps one past the next drain must retain it.
 */
#include "engine/base/RefCounted.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {

std::atomic<long> gLive{0};

struct PoolStack {
  // Starts with one pool, so autorelease() works on a thread that never opens a Scope.
  std::vector<std::vector<RefCounted*>> pools{1};
  ~PoolStack() {
    // Thread exit: release whatever is left so workers do not leak.
    while (!pools.empty()) {
      // Taken off the stack before its objects are released: a destructor that autoreleases then
      // adds to another pool, which the loop also empties, and not to the vector being walked.
      auto pool = std::move(pools.back());
      pools.pop_back();
      for (auto* o : pool) o->release();
    }
  }
};

PoolStack& stack() {
  thread_local PoolStack s;
  return s;
}

}  // namespace

RefCounted::RefCounted() { gLive.fetch_add(1, std::memory_order_relaxed); }

RefCounted::~RefCounted() {
  // Weak handles share this block, so clearing it makes their get() return null.
  if (_weak) _weak->object = nullptr;
  gLive.fetch_sub(1, std::memory_order_relaxed);
}

void RefCounted::retain() { _refs.fetch_add(1, std::memory_order_relaxed); }

void RefCounted::release() {
  // Acquire-release ordering lets the deleting thread see what other threads wrote before their
  // own releases.
  int before = _refs.fetch_sub(1, std::memory_order_acq_rel);
  assert(before > 0 && "release of a dead object");
  if (before == 1) delete this;
}

RefCounted* RefCounted::autorelease() {
  ReleasePool::add(this);
  return this;
}

std::string RefCounted::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // Drop namespaces and template arguments' qualification of the outer name only.
  std::size_t angle = name.find('<');
  // The search for "::" stops at the first '<', or it would cut inside the arguments:
  // engine::Boxed<engine::Touch> becomes Boxed<engine::Touch>.
  std::string head = angle == std::string::npos ? name : name.substr(0, angle);
  std::size_t colon = head.rfind("::");
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

long RefCounted::liveCount() { return gLive.load(std::memory_order_relaxed); }

std::shared_ptr<RefCounted::WeakControl> RefCounted::weakControl() {
  if (!_weak) _weak = std::make_shared<WeakControl>(WeakControl{this});
  return _weak;
}

void ReleasePool::add(RefCounted* object) {
  auto& s = stack();
  if (s.pools.empty()) s.pools.emplace_back();
  s.pools.back().push_back(object);
}

void ReleasePool::drainCurrent() {
  auto& s = stack();
  if (s.pools.empty()) return;
  std::vector<RefCounted*> pool;
  // Swapped out first, so objects autoreleased by a destructor go into the emptied pool and do not
  // disturb the loop.
  pool.swap(s.pools.back());
  for (auto* o : pool) o->release();
}

std::size_t ReleasePool::pendingCount() {
  auto& s = stack();
  return s.pools.empty() ? 0 : s.pools.back().size();
}

ReleasePool::Scope::Scope() { stack().pools.emplace_back(); }

ReleasePool::Scope::~Scope() {
  auto& s = stack();
  // Objects autoreleased while draining land in the same pool; keep draining until it is empty.
  while (!s.pools.back().empty()) drainCurrent();
  s.pools.pop_back();
}

ByteBuffer* ByteBuffer::create(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  return create(std::vector<std::uint8_t>(p, p + size));
}

ByteBuffer* ByteBuffer::create(std::vector<std::uint8_t> bytes) {
  auto* b = new ByteBuffer(std::move(bytes));
  b->autorelease();
  return b;
}

}  // namespace engine
