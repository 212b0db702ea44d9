#pragma once

#include "devserver/Types.h"

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

// One request the server received, as the request log keeps it.
struct LogEntry {
  std::uint64_t seq = 0;  // from 1, in arrival order
  std::int64_t timeMs = 0;  // server clock
  Channel channel = Channel::Raw;
  std::string method;  // HTTP method; "WS" for socket messages
  std::string target;  // path with the query
  std::string path;  // without the query
  std::string key;  // raw: the path; servlet name; platform or socket type
  std::optional<int> bodyType;  // the body's "type" member when it is an integer
  AccountId account = 0;
  std::string body;  // decoded body text
  Json::Value json;  // decoded JSON (socket: the envelope's "data")
  std::optional<std::int64_t> messageId;
  std::optional<int> codec;
  int status = 0;  // HTTP status, or the socket reply's outer error code
  std::string fault;  // name of the applied fault, empty for none
  bool unhandled = false;
  bool loop = false;

  // One line for output; secrets are already redacted when the entry came from the log's readers.
  std::string describe() const;
};

}  // namespace devserver
