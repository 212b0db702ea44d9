#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

// The social records' JSON: members read only when they have the right type (a wrong type counts as absent),
// and the indented text the local store keeps.
namespace social_json {

// Sets out from an integer member; false, with out untouched, when absent or of another type.
bool readInt(const Json::Value& row, const char* key, int& out);
bool readInt64(const Json::Value& row, const char* key, std::int64_t& out);
bool readText(const Json::Value& row, const char* key, std::string& out);
// The value as indented JSON text.
std::string styledText(const Json::Value& value);
// A null value when the text is not JSON.
Json::Value parse(const std::string& text);

}  // namespace social_json
