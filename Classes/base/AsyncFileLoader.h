#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/base/RefCounted.h"

// Reads whole files on one worker thread and hands their bytes to the main thread, one file per frame,
// in request order. The worker shares only its queues with the loader (never the loader itself), so a
// loader may go while the worker is still reading; undelivered files are dropped then.
class AsyncFileLoader : public engine::RefCounted {
 public:
  // Gets the bytes on the main thread (empty for a missing file); retain the buffer to keep it.
  using Callback = std::function<void(engine::ByteBuffer*)>;

  // The process-wide loader, kept until exit.
  static AsyncFileLoader* share();
  static AsyncFileLoader* create();
  AsyncFileLoader() = default;
  ~AsyncFileLoader() override;

  // Main thread. The path goes through the search path.
  void load(const char* path, Callback callback);
  // The per-frame delivery step, scheduled while anything is pending.
  void addFileAsyncCallBack(float dt);

  // Drops every request not delivered yet, undelivered, and lets the worker go; a later load starts another.
  void cancelAll();
  // Requests not delivered yet.
  int pendingCount() const { return _pending; }
  // Files read and waiting for delivery.
  std::size_t readyCount() const;

 private:
  struct State;
  static void asyncFileLoaderThread(std::shared_ptr<State> state);
  // Tells the worker to stop and drops what it read but did not deliver; the next load starts another.
  void letWorkerGo();

  std::shared_ptr<State> _state;                 // made by the first load; shared with the worker
  std::map<std::uint64_t, Callback> _callbacks;  // by request id; main thread only
  std::uint64_t _nextId = 1;
  int _pending = 0;
};
