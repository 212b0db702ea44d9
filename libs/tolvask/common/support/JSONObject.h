#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

namespace tolvask {

// A message of the platform envelope: a set of JSON members, each null until set, written only when set.
class JSONObject {
 public:
  JSONObject() = default;
  virtual ~JSONObject() = default;
  JSONObject(const JSONObject&) = delete;
  JSONObject& operator=(const JSONObject&) = delete;

  // The class name without namespace.
  virtual std::string GetTypeName() const { return "JSONObject"; }
  // A new object of the same class decoded from the value (the caller owns it), or null for JSON null.
  virtual JSONObject* build(const Json::Value& value) const;
  // Fills the members from a JSON object; anything else leaves them null.
  virtual void decode(const Json::Value&) {}
  // Writes the members that are set into the value.
  virtual void encode(Json::Value&) const {}

  // A JSON object filled by encode (empty when nothing is set).
  Json::Value toJson() const;

  // Parses text that must hold one JSON object (nothing after it, no comments, nested at most 64 deep); false
  // leaves root null.
  static bool parseObject(const std::string& text, Json::Value* root);

  // Typed reads of a member as it arrived: a wrong type counts as absent and gives the default.
  static int readInt(const Json::Value& value, int def = 0);
  static std::int64_t readInt64(const Json::Value& value, std::int64_t def = 0);
  static double readDouble(const Json::Value& value, double def = 0);
  static bool readBool(const Json::Value& value, bool def = false);
  static std::string readString(const Json::Value& value, const std::string& def = {});
};

}  // namespace tolvask
