/*
 * Counts requests in two maps of recent times, one keyed by caller, route and body, the other by
 * caller and route. record() adds the time to both through over(), then sweeps a map that has
 * grown past 1024 keys. The caller supplies the clock reading, and nothing here locks.
 */
#include "devserver/src/net/LoopGuard.h"

#include <string>

namespace devserver::net {

namespace {

// Keys join their parts with a byte no route or account text holds.
constexpr char kSeparator = '\x1f';

template <class Map>
void forgetQuiet(Map& map, LoopGuard::Clock::time_point now, std::chrono::milliseconds window) {
  for (auto it = map.begin(); it != map.end();) {
    // The back is the newest time, so the key just recorded survives the sweep.
    if (it->second.empty() || now - it->second.back() > window) {
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

LoopGuard::LoopGuard(int identicalMax, std::chrono::milliseconds identicalWindow, int routeMax,
                     std::chrono::milliseconds routeWindow)
    : _identicalMax(identicalMax), _identicalWindow(identicalWindow), _routeMax(routeMax), _routeWindow(routeWindow) {}

std::string LoopGuard::caller(AccountId account, std::uint16_t peerPort) {
  // Account 0 counts as no account.
  if (account) return "account " + std::to_string(account);
  return "127.0.0.1:" + std::to_string(peerPort);
}

bool LoopGuard::record(const std::string& who, const std::string& route, const std::string& body,
                       Clock::time_point now) {
  std::string routeKey = who + kSeparator + route;
  // Both counts are taken before the results are combined, so a request flagged as identical still
  // uses up the route's budget.
  bool identical = over(_identical[routeKey + kSeparator + body], now, _identicalWindow, _identicalMax);
  bool busy = over(_routes[routeKey], now, _routeWindow, _routeMax);
  // Keep the maps as small as the traffic of the last window.
  if (_identical.size() > 1024) forgetQuiet(_identical, now, _identicalWindow);
  if (_routes.size() > 1024) forgetQuiet(_routes, now, _routeWindow);
  return identical || busy;
}

bool LoopGuard::over(std::deque<Clock::time_point>& times, Clock::time_point now, std::chrono::milliseconds window,
                     int max) {
  // A flagged request is counted too. With max 3, the fourth time inside the window makes the size
  // 4 and returns true.
  times.push_back(now);
  while (!times.empty() && now - times.front() > window) times.pop_front();
  // Only the last max + 1 times matter.
  while (times.size() > static_cast<std::size_t>(max) + 1) times.pop_front();
  return static_cast<int>(times.size()) > max;
}

}  // namespace devserver::net
