#pragma once

#include "devserver/Fault.h"

#include <json/value.h>

#include <optional>
#include <string>

namespace devserver {

// A servlet handler's answer: the "errorCode" and the reply's other members. The recorded state changes are
// merged in on success, and on a failure only when `withDelta` is set.
struct ServletReply {
  int code = 0;
  std::string desc;
  Json::Value members{Json::objectValue};
  bool withDelta = false;
  bool gzipAllowed = true;
  std::optional<Fault> fault;

  static ServletReply ok(Json::Value members = Json::Value(Json::objectValue));
  static ServletReply error(int code, std::string desc);
};

}  // namespace devserver
