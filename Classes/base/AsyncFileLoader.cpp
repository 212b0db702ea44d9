/*
 * Reads files on a worker thread and hands their bytes to callbacks from a timer. load() keeps the
 * callback under a new id and queues the id and path; the worker queues the bytes under the same
 * id, and each timer call delivers at most one result. Loader and worker share ownership of the
 * State, so a read may end after the loader is gone. The callbacks and the pending count have no
 * lock and must stay off the worker.
 */
#include "base/AsyncFileLoader.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scene/Timers.h"
#include "engine/services/Files.h"

namespace {
const char* const kDeliveryKey = "AsyncFileLoader::addFileAsyncCallBack";
}

// Everything the worker touches. The two mutexes are never held together.
struct AsyncFileLoader::State {
  struct Request {
    std::uint64_t id;
    std::string path;
  };
  struct Result {
    std::uint64_t id;
    engine::Retained<engine::ByteBuffer> bytes;
  };

  std::mutex requestMutex;
  std::condition_variable wake;
  std::deque<Request> requests;
  bool quit = false;  // under requestMutex

  mutable std::mutex resultMutex;
  std::deque<Result> results;
};

AsyncFileLoader* AsyncFileLoader::share() {
  static AsyncFileLoader* loader = new AsyncFileLoader();  // kept until exit
  return loader;
}

AsyncFileLoader* AsyncFileLoader::create() {
  auto* loader = new AsyncFileLoader();
  loader->autorelease();
  return loader;
}

AsyncFileLoader::~AsyncFileLoader() { letWorkerGo(); }

void AsyncFileLoader::cancelAll() {
  engine::Retained<AsyncFileLoader> keep(this);  // the delivery timer may hold the last reference
  engine::Timers::shared().cancel(this, kDeliveryKey);
  _callbacks.clear();
  _pending = 0;
  letWorkerGo();
}

void AsyncFileLoader::letWorkerGo() {
  if (!_state) return;
  {
    std::lock_guard<std::mutex> lock(_state->requestMutex);
    // Set under the lock, so the worker cannot miss it between testing its condition and going to
    // sleep.
    _state->quit = true;
    _state->requests.clear();
  }
  _state->wake.notify_all();
  {
    std::lock_guard<std::mutex> lock(_state->resultMutex);
    _state->results.clear();
  }
  // The blocks above must end first: this may destroy the State together with the mutexes they
  // unlock. A worker still reading keeps its old State, and its late result goes with it.
  _state.reset();
}

void AsyncFileLoader::load(const char* path, Callback callback) {
  if (!_state) {
    _state = std::make_shared<State>();
    std::thread(asyncFileLoaderThread, _state).detach();
  }
  if (_pending == 0)
    engine::Timers::shared().schedule(this, kDeliveryKey, 0, [this](float dt) { addFileAsyncCallBack(dt); });
  ++_pending;
  const std::uint64_t id = _nextId++;
  _callbacks[id] = std::move(callback);
  {
    std::lock_guard<std::mutex> lock(_state->requestMutex);
    _state->requests.push_back({id, path ? path : ""});
  }
  _state->wake.notify_one();
}

void AsyncFileLoader::asyncFileLoaderThread(std::shared_ptr<State> state) {
  for (;;) {
    engine::ReleasePool::Scope pool;
    State::Request request;
    {
      std::unique_lock<std::mutex> lock(state->requestMutex);
      state->wake.wait(lock, [&] { return !state->requests.empty() || state->quit; });
      // Quitting empties the queue under the same lock, so an empty queue here means quit.
      if (state->requests.empty()) return;
      request = std::move(state->requests.front());
      state->requests.pop_front();
    }
    std::vector<std::uint8_t> bytes;
    engine::Files::shared().readAll(request.path, bytes);  // a missing file gives no bytes
    engine::Retained<engine::ByteBuffer> buffer = engine::ByteBuffer::create(std::move(bytes));
    std::lock_guard<std::mutex> lock(state->resultMutex);
    state->results.push_back({request.id, std::move(buffer)});
  }
}

void AsyncFileLoader::addFileAsyncCallBack(float) {
  State::Result result;
  {
    std::lock_guard<std::mutex> lock(_state->resultMutex);
    if (_state->results.empty()) return;
    result = std::move(_state->results.front());
    _state->results.pop_front();
  }
  Callback callback;
  if (auto it = _callbacks.find(result.id); it != _callbacks.end()) {
    callback = std::move(it->second);
    // Erased before the call, so a callback may call load() and change the map.
    _callbacks.erase(it);
  }
  if (callback) callback(result.bytes.get());
  result.bytes.reset();
  // Counted down after the callback: if the only pending load starts another, the count goes 1, 2,
  // 1 and the timer stays.
  if (--_pending == 0) engine::Timers::shared().cancel(this, kDeliveryKey);
}

std::size_t AsyncFileLoader::readyCount() const {
  if (!_state) return 0;
  std::lock_guard<std::mutex> lock(_state->resultMutex);
  return _state->results.size();
}
