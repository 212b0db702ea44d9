/*
 * Supplies the base behaviour of messages: strict parsing of text into a JSON object, writing
 * through the virtual encode, and typed reads that fall back to a default.
 */
#include "libs/tolvask/common/support/JSONObject.h"

#include <json/reader.h>

#include <exception>
#include <memory>

namespace tolvask {

JSONObject* JSONObject::build(const Json::Value& value) const {
  if (value.isNull()) return nullptr;
  return new JSONObject();
}

Json::Value JSONObject::toJson() const {
  Json::Value value(Json::objectValue);
  encode(value);
  return value;
}

bool JSONObject::parseObject(const std::string& text, Json::Value* root) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["allowComments"] = false;
  builder["failIfExtra"] = true;
  builder["stackLimit"] = 64;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value parsed;
  std::string errors;
  bool ok = false;
  try {
    // The parser also accepts arrays and scalars, so "[1]" parses but is turned down by the
    // isObject test.
    ok = reader->parse(text.data(), text.data() + text.size(), &parsed, &errors) && parsed.isObject();
  } catch (const std::exception&) {  // the parser throws past its nesting limit
    ok = false;
  }
  *root = ok ? parsed : Json::Value();
  return ok;
}

// The range counts as well as the type: 3000000000 does not fit an int and gives the default here,
// while readInt64 returns it. A number such as 5.0 reads as 5, but 5.5 gives the default.
int JSONObject::readInt(const Json::Value& value, int def) { return value.isInt() ? value.asInt() : def; }

std::int64_t JSONObject::readInt64(const Json::Value& value, std::int64_t def) {
  return value.isInt64() ? value.asInt64() : def;
}

double JSONObject::readDouble(const Json::Value& value, double def) {
  return value.isNumeric() ? value.asDouble() : def;
}

bool JSONObject::readBool(const Json::Value& value, bool def) { return value.isBool() ? value.asBool() : def; }

std::string JSONObject::readString(const Json::Value& value, const std::string& def) {
  return value.isString() ? value.asString() : def;
}

}  // namespace tolvask
