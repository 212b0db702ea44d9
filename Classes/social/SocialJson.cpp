/*
 * Reads JSON members with a type check and converts values to and from text. Each reader swaps a
 * row that is not an object for null, because JsonCpp refuses a key lookup on, say, an array.
 */
#include "social/SocialJson.h"

#include <json/writer.h>

#include <limits>

#include "base/JsonFiles.h"

namespace social_json {

bool readInt(const Json::Value& row, const char* key, int& out) {
  const Json::Value& v = row.isObject() ? row[key] : Json::Value::nullSingleton();
  // JsonCpp accepts 5.0 as an integer, but not 5.5 or a number outside the range of int.
  if (!v.isInt()) return false;
  out = v.asInt();
  return true;
}

bool readInt64(const Json::Value& row, const char* key, std::int64_t& out) {
  const Json::Value& v = row.isObject() ? row[key] : Json::Value::nullSingleton();
  if (!v.isInt64()) return false;
  out = v.asInt64();
  return true;
}

bool readText(const Json::Value& row, const char* key, std::string& out) {
  const Json::Value& v = row.isObject() ? row[key] : Json::Value::nullSingleton();
  if (!v.isString()) return false;
  out = v.asString();
  return true;
}

std::string styledText(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "  ";
  return Json::writeString(builder, value);
}

Json::Value parse(const std::string& text) {
  Json::Value value;
  // Drops whatever a failed parse left in value.
  if (!readJsonData(text.data(), text.size(), value)) return Json::Value();
  return value;
}

}  // namespace social_json
