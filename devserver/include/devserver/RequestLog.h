#pragma once

#include "devserver/LogEntry.h"
#include "devserver/LogQuery.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

namespace net {
class ServerCore;
}

// The requests the server received: a window of the latest (bounded in entries and in bytes, so a long run holds
// no more than that) plus the unhandled and looping ones, each kept apart too. Thread-safe: the server thread
// appends, tests read. Readers get copies with secret values redacted; raw() is the one way to the values as
// sent. A listener sees every entry as it comes, so a file can hold them all.
class RequestLog {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  explicit RequestLog(std::size_t maxEntries = 10000, std::size_t maxBytes = 4u << 20);

  std::vector<LogEntry> find(const LogQuery& query) const;
  std::size_t count(const LogQuery& query) const;
  std::optional<LogEntry> last(const LogQuery& query) const;
  // Waits in real time for a matching entry; `step` (e.g. the client's frame step) runs between checks.
  std::optional<LogEntry> waitFor(const LogQuery& query, std::chrono::milliseconds timeout,
                                  const std::function<void()>& step = {}) const;
  std::vector<LogEntry> unhandled() const;
  std::vector<LogEntry> loops() const;
  std::optional<LogEntry> raw(std::uint64_t seq) const;
  // All entries of the window, one redacted line each.
  std::string text() const;
  // The entries held now, in order, then every new one as it is added, raw, on the server thread (so it must
  // not wait on anything); an empty listener ends it. One listener at a time.
  void subscribe(Listener listener);
  // Entries added so far, and of those the ones the window still holds.
  std::uint64_t added() const;
  std::size_t held() const;

 private:
  friend class net::ServerCore;
  std::uint64_t add(LogEntry entry);
  std::vector<LogEntry> select(const std::function<bool(const LogEntry&)>& keep) const;
  // What an entry costs the window, roughly.
  static std::size_t weight(const LogEntry& entry);

  const std::size_t _maxEntries;
  const std::size_t _maxBytes;
  mutable std::mutex _mutex;
  mutable std::condition_variable _added;
  std::deque<LogEntry> _entries;  // raw, the latest
  std::deque<LogEntry> _flagged;  // raw, the unhandled and looping ones, also once out of the window
  std::size_t _bytes = 0;
  std::uint64_t _lastSeq = 0;
  Listener _listener;
};

}  // namespace devserver
