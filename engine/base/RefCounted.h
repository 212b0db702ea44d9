#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Base of every engine object: made with one reference, deleted when the last is released.
class RefCounted {
 public:
  RefCounted();
  virtual ~RefCounted();
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void retain();
  void release();
  // Hands one reference to the current thread's release pool.
  RefCounted* autorelease();
  int refCount() const { return _refs.load(std::memory_order_relaxed); }

  // Unqualified run-time class name, for logs ("ConfirmDialog").
  std::string className() const;

  // Objects alive right now (all builds; cheap).
  static long liveCount();

  // Shared control block for weak references; created on first use.
  struct WeakControl {
    RefCounted* object;
  };
  std::shared_ptr<WeakControl> weakControl();

 private:
  std::atomic<int> _refs{1};
  std::shared_ptr<WeakControl> _weak;
};

// Stack of autorelease pools per thread; the main pool is drained at the end of each frame step.
class ReleasePool {
 public:
  static void add(RefCounted* object);
  // Releases everything added before the call; objects added meanwhile wait for the next drain.
  static void drainCurrent();
  static std::size_t pendingCount();

  // A pool for one pass of a worker (or a test): drained and popped when it goes.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
};

// Intrusive strong handle: retains what it holds.
template <class T>
class Retained {
 public:
  Retained() = default;
  Retained(T* p) : _p(p) {  // NOLINT: implicit by design, like a raw pointer
    if (_p) _p->retain();
  }
  Retained(const Retained& o) : Retained(o._p) {}
  Retained(Retained&& o) noexcept : _p(o._p) { o._p = nullptr; }
  template <class U>
  Retained(const Retained<U>& o) : Retained(o.get()) {}
  ~Retained() { reset(); }
  Retained& operator=(const Retained& o) {
    Retained(o).swap(*this);
    return *this;
  }
  Retained& operator=(Retained&& o) noexcept {
    Retained(std::move(o)).swap(*this);
    return *this;
  }
  Retained& operator=(T* p) {
    Retained(p).swap(*this);
    return *this;
  }
  void reset() {
    T* p = _p;
    _p = nullptr;
    if (p) p->release();
  }
  void swap(Retained& o) noexcept { std::swap(_p, o._p); }
  T* get() const { return _p; }
  T* operator->() const { return _p; }
  T& operator*() const { return *_p; }
  explicit operator bool() const { return _p != nullptr; }
  bool operator==(const Retained& o) const { return _p == o._p; }
  bool operator!=(const Retained& o) const { return _p != o._p; }
  bool operator==(const T* p) const { return _p == p; }
  bool operator!=(const T* p) const { return _p != p; }

 private:
  T* _p = nullptr;
};

// Weak handle: get() is null once the object is gone. Main thread only.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* p) {  // NOLINT
    if (p) _ctl = static_cast<RefCounted*>(p)->weakControl();
  }
  T* get() const { return _ctl && _ctl->object ? static_cast<T*>(_ctl->object) : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { _ctl.reset(); }

 private:
  std::shared_ptr<RefCounted::WeakControl> _ctl;
};

// A value in a reference-counted box: notification payloads and user objects.
template <class T>
class Boxed : public RefCounted {
 public:
  static Boxed* create(T value) {
    auto* b = new Boxed(std::move(value));
    b->autorelease();
    return b;
  }
  const T& value() const { return _value; }
  T& value() { return _value; }
  void setValue(T v) { _value = std::move(v); }

 private:
  explicit Boxed(T v) : _value(std::move(v)) {}
  T _value;
};

using BoxedInt = Boxed<int>;
using BoxedString = Boxed<std::string>;
using BoxedStringMap = Boxed<std::map<std::string, std::string>>;

// A copy of the bytes it is given.
class ByteBuffer : public RefCounted {
 public:
  static ByteBuffer* create(const void* data, std::size_t size);
  static ByteBuffer* create(std::vector<std::uint8_t> bytes);
  const std::vector<std::uint8_t>& bytes() const { return _bytes; }
  const std::uint8_t* data() const { return _bytes.data(); }
  std::size_t size() const { return _bytes.size(); }
  std::string str() const { return std::string(_bytes.begin(), _bytes.end()); }

 private:
  explicit ByteBuffer(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}
  std::vector<std::uint8_t> _bytes;
};

// Makes a T with new, initialises it and autoreleases it; null when init() fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
  T* p = new T();
  if (!p->init(std::forward<Args>(args)...)) {
    delete p;
    return nullptr;
  }
  p->autorelease();
  return p;
}

}  // namespace engine
