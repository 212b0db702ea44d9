#pragma once

#include "devserver/Types.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace devserver::net {

// Flags a peer that re-asks forever: too many identical requests, or too many on one route, within a sliding
// window of real time.
class LoopGuard {
 public:
  using Clock = std::chrono::steady_clock;

  LoopGuard(int identicalMax, std::chrono::milliseconds identicalWindow, int routeMax,
            std::chrono::milliseconds routeWindow);

  // Whose budget a request counts against: its account, or without one its connection (every peer is
  // loopback, so the port tells two clients apart).
  static std::string caller(AccountId account, std::uint16_t peerPort);
  // Records a request; true when it makes a loop. `who` is the caller.
  bool record(const std::string& who, const std::string& route, const std::string& body, Clock::time_point now);

 private:
  static bool over(std::deque<Clock::time_point>& times, Clock::time_point now, std::chrono::milliseconds window,
                   int max);

  int _identicalMax;
  std::chrono::milliseconds _identicalWindow;
  int _routeMax;
  std::chrono::milliseconds _routeWindow;
  std::map<std::string, std::deque<Clock::time_point>> _identical;
  std::map<std::string, std::deque<Clock::time_point>> _routes;
};

}  // namespace devserver::net
