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
  // The same, read over what value holds: objects whose keys the text has again, in a shape the reader has
  // learned, keep their members, and arrays their elements (a servlet answers in one shape, and building and
  // freeing the members costs more than reading the text). The outcome is the value read, as read() gives it; on false,
  // value holds something valid but undefined.
  static bool readOver(const char* text, std::size_t size, Json::Value& value);
};
