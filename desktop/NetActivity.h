#pragma once

#include <atomic>

namespace desktop {

// How many requests and connections are waiting for an answer right now. While any is, a headless run keeps
// game time in step with real time, so no game time-out runs out before a real peer could have answered.
// Any thread.
class NetActivity {
 public:
  void begin() { ++_waiting; }
  void end(int n = 1) { _waiting -= n; }
  bool busy() const { return _waiting.load() > 0; }
  int waiting() const { return _waiting.load(); }

 private:
  std::atomic<int> _waiting{0};
};

}  // namespace desktop
