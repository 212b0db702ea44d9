#pragma once

#include "devserver/LogEntry.h"
#include "devserver/LogQuery.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

namespace net {
class ServerCore;
}

// Every request the server received. Thread-safe: the server thread appends, tests read. Readers get copies
// with secret values redacted; raw() is the one way to the values as sent.
class RequestLog {
 public:
  std::vector<LogEntry> find(const LogQuery& query) const;
  std::size_t count(const LogQuery& query) const;
  std::optional<LogEntry> last(const LogQuery& query) const;
  // Waits in real time for a matching entry; `step` (e.g. the client's frame step) runs between checks.
  std::optional<LogEntry> waitFor(const LogQuery& query, std::chrono::milliseconds timeout,
                                  const std::function<void()>& step = {}) const;
  std::vector<LogEntry> unhandled() const;
  std::vector<LogEntry> loops() const;
  std::optional<LogEntry> raw(std::uint64_t seq) const;
  // All entries, one redacted line each.
  std::string text() const;

 private:
  friend class net::ServerCore;
  std::uint64_t add(LogEntry entry);
  std::vector<LogEntry> select(const std::function<bool(const LogEntry&)>& keep) const;

  mutable std::mutex _mutex;
  mutable std::condition_variable _added;
  std::vector<LogEntry> _entries;  // raw
};

}  // namespace devserver
