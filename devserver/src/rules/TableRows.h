#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>

namespace devserver::rules {

// Lookups in the packaged tables (arrays of row objects keyed by "iD"); a wrong type counts as absent.
class TableRows {
 public:
  static const Json::Value* find(const Json::Value& table, int id, const char* key = "iD");
  static int intOf(const Json::Value& row, const char* key, int fallback);
  static std::string textOf(const Json::Value& row, const char* key);
  // An element id sent in a body; nothing when it is not an integer.
  static std::optional<std::int64_t> idOf(const Json::Value& v);
};

}  // namespace devserver::rules
