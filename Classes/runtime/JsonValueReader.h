#pragma once

#include <json/value.h>

#include <cstddef>

// A quick reader of JSON text into a Json::Value that takes only what it reads exactly as jsoncpp does: plain
// JSON, one value and nothing after it, nested at most kMaxDepth deep, numbers jsoncpp and it turn into the same
// value. Anything else it leaves alone (false, out untouched) for jsoncpp to read.
class JsonValueReader {
 public:
  static constexpr unsigned kMaxDepth = 256;

  static bool read(const char* text, std::size_t size, Json::Value& out);
};
