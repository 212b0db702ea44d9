/*
 * Reads JSON fields by type, answering a missing or mistyped value with a fallback, an empty
 * string or nothing.
 */
#include "devserver/src/rules/TableRows.h"

namespace devserver::rules {

const Json::Value* TableRows::find(const Json::Value& table, int id, const char* key) {
  if (!table.isArray()) return nullptr;
  // A linear scan where the first match wins; the result points into the table and must not
  // outlive it.
  for (const auto& row : table) {
    if (row.isObject() && row[key].isInt() && row[key].asInt() == id) return &row;
  }
  return nullptr;
}

int TableRows::intOf(const Json::Value& row, const char* key, int fallback) {
  const Json::Value& v = row[key];
  return v.isInt() ? v.asInt() : fallback;
}

std::string TableRows::textOf(const Json::Value& row, const char* key) {
  const Json::Value& v = row[key];
  return v.isString() ? v.asString() : std::string();
}

std::optional<std::int64_t> TableRows::idOf(const Json::Value& v) {
  if (!v.isInt64()) return std::nullopt;
  return v.asInt64();
}

}  // namespace devserver::rules
