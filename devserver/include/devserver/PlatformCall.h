#pragma once

#include <json/value.h>

#include <string>

namespace devserver {

// One platform request as a handler sees it: the envelope's "type" and its "data" (an object, or null).
struct PlatformCall {
  std::string type;
  Json::Value data;
};

// A handler's answer: code 0 with the reply data, or an error code and message (then no data is sent).
struct PlatformReply {
  int code = 0;
  std::string message;
  Json::Value data{Json::objectValue};

  static PlatformReply ok(Json::Value data = Json::Value(Json::objectValue));
  static PlatformReply error(int code, std::string message);
};

}  // namespace devserver
