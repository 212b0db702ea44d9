#pragma once

#include "devserver/LogEntry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

// A filter over the request log; unset members match anything.
struct LogQuery {
  std::optional<Channel> channel;
  std::optional<std::string> method;
  std::optional<std::string> path;
  std::optional<std::string> key;
  std::optional<int> bodyType;
  std::optional<AccountId> account;
  std::uint64_t afterSeq = 0;  // only entries with a larger sequence

  static LogQuery any() { return LogQuery(); }
  static LogQuery forPath(std::string path);
  static LogQuery forSocket(std::string type);
  LogQuery& withMethod(std::string m);
  LogQuery& withBodyType(int type);
  LogQuery& after(std::uint64_t seq);

  bool matches(const LogEntry& e) const;
};

}  // namespace devserver
