/*
 * Keeps a bounded window of recent requests in sequence order, plus a separate list of flagged
 * ones that can outlast it. add() numbers an entry, shows it to the listener, stores it, evicts
 * old ones and then wakes waitFor(). One mutex guards all of this state. Query results pass
 * through the Redactor, while raw() and the listener get entries as they were logged.
 */
#include "devserver/RequestLog.h"

#include "devserver/src/net/Redactor.h"

#include <algorithm>
#include <utility>

namespace devserver {

namespace {

// How often waitFor runs its step while nothing new arrives.
constexpr std::chrono::milliseconds kStepInterval{2};
// Unhandled and looping requests kept beyond the window.
constexpr std::size_t kMaxFlagged = 1000;

}  // namespace

// A limit of 0 entries becomes 1, matching the rule that the latest entry stays.
RequestLog::RequestLog(std::size_t maxEntries, std::size_t maxBytes)
    : _maxEntries(std::max<std::size_t>(1, maxEntries)), _maxBytes(maxBytes) {}

// An entry must weigh the same when evicted as when added, or _bytes drifts; stored entries must
// therefore not change. A body of 100 bytes counts as 400.
std::size_t RequestLog::weight(const LogEntry& e) {
  // The body is held as text and again as JSON, which takes a few times its text.
  return sizeof(LogEntry) + e.target.size() + e.path.size() + e.key.size() + e.method.size() + 4 * e.body.size();
}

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
  // Walks from the newest entry back, so the first match is the latest one.
  for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
    if (query.matches(*it)) return net::Redactor::entry(*it);
  }
  return std::nullopt;
}

// Scans the held entries before waiting, so one logged earlier answers at once, and even a zero
// timeout gets one scan. To insist on a new entry, bound the query with after().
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
      // With a step and 10 ms left this waits at most 2 ms; without one it waits the full 10 ms
      // unless an entry arrives.
      auto wait = step ? std::min<std::chrono::steady_clock::duration>(kStepInterval, deadline - now) : deadline - now;
      // Read under the same lock as the scan, so an entry added in between cannot be missed. The
      // comparison also filters out spurious wake-ups.
      std::uint64_t seen = _lastSeq;
      _added.wait_for(lock, wait, [&] { return _lastSeq != seen; });
    }
    // Runs with the mutex released, because step may itself cause requests that add() has to log.
    if (step) step();
  }
}

std::vector<LogEntry> RequestLog::unhandled() const {
  std::lock_guard<std::mutex> lock(_mutex);
  std::vector<LogEntry> out;
  // Reads the flagged list instead of the window, so entries already evicted from the window can
  // still be reported.
  for (const auto& e : _flagged)
    if (e.unhandled) out.push_back(net::Redactor::entry(e));
  return out;
}

std::vector<LogEntry> RequestLog::loops() const {
  std::lock_guard<std::mutex> lock(_mutex);
  std::vector<LogEntry> out;
  for (const auto& e : _flagged)
    if (e.loop) out.push_back(net::Redactor::entry(e));
  return out;
}

std::optional<LogEntry> RequestLog::raw(std::uint64_t seq) const {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_entries.empty() || seq < _entries.front().seq || seq > _lastSeq) return std::nullopt;
  // Held numbers are consecutive, so the distance from the front is the index: with 5 in front, 8
  // sits at index 3.
  return _entries[seq - _entries.front().seq];
}

std::string RequestLog::text() const {
  std::lock_guard<std::mutex> lock(_mutex);
  std::string out;
  for (const auto& e : _entries) out += net::Redactor::entry(e).describe() + "\n";
  return out;
}

// Replays the held entries under the lock, so the listener neither misses nor repeats one that
// arrives meanwhile. It is called with the mutex held and must not call back into the log. An
// empty listener ends the subscription.
void RequestLog::subscribe(Listener listener) {
  std::lock_guard<std::mutex> lock(_mutex);
  _listener = std::move(listener);
  if (!_listener) return;
  for (const auto& e : _entries) _listener(e);
}

// Counts entries ever added, including evicted ones, since numbering starts at 1 and has no gaps.
std::uint64_t RequestLog::added() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _lastSeq;
}

std::size_t RequestLog::held() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _entries.size();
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
    seq = ++_lastSeq;
    entry.seq = seq;
    if (_listener) _listener(entry);
    if (entry.unhandled || entry.loop) {
      _flagged.push_back(entry);
      if (_flagged.size() > kMaxFlagged) _flagged.pop_front();
    }
    // Weighed before the move below, which may leave the entry's strings empty.
    _bytes += weight(entry);
    _entries.push_back(std::move(entry));
    // The latest always stays, whatever it weighs.
    while (_entries.size() > 1 && (_entries.size() > _maxEntries || _bytes > _maxBytes)) {
      _bytes -= weight(_entries.front());
      _entries.pop_front();
    }
  }
  // Notified after the lock is released, so that woken waiters can take it straight away.
  _added.notify_all();
  return seq;
}

}  // namespace devserver
