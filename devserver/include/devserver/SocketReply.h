#pragma once

#include "devserver/Fault.h"

#include <json/value.h>

#include <optional>
#include <string>

namespace devserver {

// A socket handler's answer: the reply's "data", an outer error, an optional fault. Sent only when the request
// had an id, unless `evenWithoutId`.
struct SocketReply {
  Json::Value data = Json::Value(Json::objectValue);
  int error = 0;  // outer "error" code; 0 = success
  std::string desc;
  std::optional<std::string> type;  // else "CSA_" + the request name without "CSQ_"
  bool silent = false;  // no reply at all
  bool evenWithoutId = false;
  std::optional<int> closeAfter;  // close the socket with this code after the reply
  std::optional<Fault> fault;

  static SocketReply ok(Json::Value data = Json::Value(Json::objectValue));
  static SocketReply failure(int code, std::string desc);
  static SocketReply none();
};

}  // namespace devserver
