#pragma once

#include <json/value.h>

#include <cstddef>
#include <string>

namespace testing_support {

// Whether two values are the same to the last detail: type at every level (Int64 and UInt64 apart), the bits of
// every double (so -0.0 differs from 0.0), every byte of strings and keys.
bool sameJsonValue(const Json::Value& a, const Json::Value& b);

// jsoncpp reading text with the settings the game's in-memory reader uses: false when it refuses it.
bool jsoncppRead(const char* text, std::size_t size, Json::Value& out);

}  // namespace testing_support
