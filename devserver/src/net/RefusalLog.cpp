/*
 * Writes the first line of a kind at once and counts its repeats in a map until a one-second
 * timer, shared by the kinds, sums them up and clears it.
 */
#include "devserver/src/net/RefusalLog.h"

#include <chrono>
#include <utility>

namespace devserver::net {

namespace {

constexpr std::chrono::seconds kSecond{1};

}  // namespace

RefusalLog::RefusalLog(boost::asio::io_context& io, Writer write) : _timer(io), _write(std::move(write)) {}

void RefusalLog::add(const std::string& kind, const std::string& detail) {
  if (_stopped) return;  // a timer now would hold the stopping server thread
  auto seen = _second.find(kind);
  if (seen != _second.end()) {
    ++seen->second.more;
    seen->second.lastDetail = detail;
    return;
  }
  _second.emplace(kind, Counted{});
  _write(kind + ": " + detail);
  // A kind first seen mid-second joins the timer already running, so its summary can cover less
  // than a second.
  if (_open) return;
  _open = true;
  _timer.expires_after(kSecond);
  // Cancelling the wait passes an error, which keeps it from summing up again after flush().
  _timer.async_wait([this](const boost::system::error_code& ec) {
    if (!ec) endSecond();
  });
}

void RefusalLog::flush() {
  _stopped = true;
  _timer.cancel();
  endSecond();
}

void RefusalLog::endSecond() {
  for (const auto& [kind, counted] : _second) {
    if (counted.more > 0) {
      _write(kind + ": " + std::to_string(counted.more) + " more in the last second (the last: " + counted.lastDetail +
             ")");
    }
  }
  _second.clear();
  _open = false;
}

}  // namespace devserver::net
