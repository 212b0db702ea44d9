#pragma once

#include <json/value.h>

#include <cstddef>
#include <optional>
#include <string>

namespace devserver::net {

// JSON as the server reads and writes it.
class JsonText {
 public:
  JsonText(int maxDepth, std::size_t maxArrayElements) : _maxDepth(maxDepth), _maxArray(maxArrayElements) {}

  // Whether the text stays within the depth and array bounds; a scan that runs before any parsing.
  bool withinLimits(const std::string& text) const { return !limitHit(text); }
  // The bound the text goes past, as the end of a sentence about it ("nests deeper than 32").
  std::optional<std::string> limitHit(const std::string& text) const;
  // A strict parse (object or array root, nothing after it) of text within the bounds. On failure `why`, when
  // given, ends a sentence about the text that hit a limit (the bound it goes past, a number out of range); it
  // stays empty for text that is simply not JSON.
  std::optional<Json::Value> parse(const std::string& text, std::string* why = nullptr) const;

  // Compact UTF-8 JSON.
  static std::string write(const Json::Value& value);

 private:
  int _maxDepth;
  std::size_t _maxArray;
};

}  // namespace devserver::net
