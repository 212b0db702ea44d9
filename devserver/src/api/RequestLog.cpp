#include "devserver/RequestLog.h"

#include "devserver/src/net/Redactor.h"

#include <algorithm>
#include <utility>

namespace devserver {

namespace {

// How often waitFor runs its step while nothing new arrives.
constexpr std::chrono::milliseconds kStepInterval{2};

}  // namespace

std::vector<LogEntry> RequestLog::find(const LogQuery& query) const {
  return select([&](const LogEntry& e) { return query.matches(e); });
}

std::size_t RequestLog::count(const LogQuery& query) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return query.matches(e); }));
}

std::optional<LogEntry> RequestLog::last(const LogQuery& query) const {
  std::lock_guard<std::mutex> lock(_mutex);
  for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
    if (query.matches(*it)) return net::Redactor::entry(*it);
  }
  return std::nullopt;
}

std::optional<LogEntry> RequestLog::waitFor(const LogQuery& query, std::chrono::milliseconds timeout,
                                            const std::function<void()>& step) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(_mutex);
      for (const auto& e : _entries) {
        if (query.matches(e)) return net::Redactor::entry(e);
      }
      auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return std::nullopt;
      auto wait = step ? std::min<std::chrono::steady_clock::duration>(kStepInterval, deadline - now) : deadline - now;
      std::size_t seen = _entries.size();
      _added.wait_for(lock, wait, [&] { return _entries.size() != seen; });
    }
    if (step) step();
  }
}

std::vector<LogEntry> RequestLog::unhandled() const {
  return select([](const LogEntry& e) { return e.unhandled; });
}

std::vector<LogEntry> RequestLog::loops() const {
  return select([](const LogEntry& e) { return e.loop; });
}

std::optional<LogEntry> RequestLog::raw(std::uint64_t seq) const {
  std::lock_guard<std::mutex> lock(_mutex);
  if (seq == 0 || seq > _entries.size()) return std::nullopt;
  return _entries[seq - 1];
}

std::string RequestLog::text() const {
  std::lock_guard<std::mutex> lock(_mutex);
  std::string out;
  for (const auto& e : _entries) out += net::Redactor::entry(e).describe() + "\n";
  return out;
}

std::vector<LogEntry> RequestLog::select(const std::function<bool(const LogEntry&)>& keep) const {
  std::lock_guard<std::mutex> lock(_mutex);
  std::vector<LogEntry> out;
  for (const auto& e : _entries) {
    if (keep(e)) out.push_back(net::Redactor::entry(e));
  }
  return out;
}

std::uint64_t RequestLog::add(LogEntry entry) {
  std::uint64_t seq;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    seq = _entries.size() + 1;
    entry.seq = seq;
    _entries.push_back(std::move(entry));
  }
  _added.notify_all();
  return seq;
}

}  // namespace devserver
