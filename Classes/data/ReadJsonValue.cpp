/*
 * Reads typed values out of jsoncpp and rapidjson objects under the same rules for both. Two
 * access structs hide the differences between the libraries, the templates built on them do the
 * conversion, and the public overloads just choose the struct and the type. Callers can take a
 * default, a success flag or a pointer that may be null, depending on whether they must tell a
 * missing value from a present one. The row helpers add a warning to the log when a row has to be
 * dropped.
 */
#include "data/ReadJsonValue.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

#include <json/value.h>
#include <rapidjson/document.h>

#include "engine/base/Log.h"

namespace {

// The few questions the readers ask of a value, per JSON library.
struct JsonCppAccess {
  using Value = Json::Value;
  // Calling find on an array or a plain value is an error in jsoncpp, so such a value is treated
  // as having no members.
  static const Value* member(const Value& object, const char* name) {
    return object.isObject() ? object.find(name, name + std::strlen(name)) : nullptr;
  }
  static bool isInt64(const Value& v) { return v.isInt64(); }
  static long long int64(const Value& v) { return v.asInt64(); }
  // In jsoncpp isDouble is true for integers as well, so whole numbers pass this test too.
  static bool isNumber(const Value& v) { return v.isDouble(); }
  static double number(const Value& v) { return v.asDouble(); }
  static bool isString(const Value& v) { return v.isString(); }
  static std::string string(const Value& v) { return v.asString(); }
};

struct RapidJsonAccess {
  using Value = rapidjson::Value;
  // The first member of the name, as FindMember finds it. Rows are read key by key, and their keys are mostly
  // of a few lengths and share their first letters ("ba_HP", "ba_AR"), so names are told apart by length and
  // last and first byte before all their bytes are compared.
  static const Value* member(const Value& object, const char* name) {
    // Member iteration asserts on a value that is not an object.
    if (!object.IsObject()) return nullptr;
    const std::size_t length = std::strlen(name);
    for (auto it = object.MemberBegin(), end = object.MemberEnd(); it != end; ++it) {
      if (it->name.GetStringLength() != length) continue;
      // An empty name has no first or last byte, and the index length - 1 would wrap around.
      if (length == 0) return &it->value;
      const char* candidate = it->name.GetString();
      // "ba_HP" and "ba_AR" have the same length and first byte but part at the last one, so that
      // is compared first.
      if (candidate[length - 1] == name[length - 1] && candidate[0] == name[0] &&
          std::memcmp(candidate, name, length) == 0)
        return &it->value;
    }
    return nullptr;
  }
  // For 5.0 rapidjson answers no here while jsoncpp answers yes; toInt64 yields 5 by either route.
  static bool isInt64(const Value& v) { return v.IsInt64(); }
  static long long int64(const Value& v) { return v.GetInt64(); }
  static bool isNumber(const Value& v) { return v.IsNumber(); }
  static double number(const Value& v) { return v.GetDouble(); }
  static bool isString(const Value& v) { return v.IsString(); }
  // Passing the length keeps zero bytes inside the text.
  static std::string string(const Value& v) { return std::string(v.GetString(), v.GetStringLength()); }
};

// Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2. On failure out keeps its value.
template <class Access>
bool toInt64(const typename Access::Value& v, long long& out) {
  // Integers are taken directly because a double cannot hold all of them exactly beyond 2^53.
  if (Access::isInt64(v)) {
    out = Access::int64(v);
    return true;
  }
  if (!Access::isNumber(v)) return false;
  double t = std::trunc(Access::number(v));
  // 2^63 is the first double beyond the range; NaN fails both tests.
  if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) return false;
  out = static_cast<long long>(t);
  return true;
}

// The range is tested on the wide value before narrowing, so 2147483648 is refused rather than
// wrapped or clamped.
template <class Access>
bool toInt(const typename Access::Value& v, int& out) {
  long long wide = 0;
  if (!toInt64<Access>(v, wide) || wide < INT_MIN || wide > INT_MAX) return false;
  out = static_cast<int>(wide);
  return true;
}

// A member of the wrong kind or out of range gives the default just as a missing one does; the
// text "5" read as an int is not converted.
template <class Access, class T>
T read(const char* name, const typename Access::Value& object, T defaultValue) {
  const typename Access::Value* v = Access::member(object, name);
  if (!v) return defaultValue;
  T out = defaultValue;
  // The branches return different types, so the choice has to be made at compile time. A further
  // number type needs its own branch, or it lands in the text one at the end.
  if constexpr (std::is_same_v<T, int>) {
    return toInt<Access>(*v, out) ? out : defaultValue;
  } else if constexpr (std::is_same_v<T, long long>) {
    return toInt64<Access>(*v, out) ? out : defaultValue;
  } else if constexpr (std::is_same_v<T, double>) {
    return Access::isNumber(*v) ? Access::number(*v) : defaultValue;
  } else {
    return Access::isString(*v) ? Access::string(*v) : defaultValue;
  }
}

// An empty text counts as found, which a default value could not tell from a missing one. On
// failure out is left alone.
template <class Access>
bool readText(const char* name, const typename Access::Value& object, std::string& out) {
  const typename Access::Value* v = Access::member(object, name);
  if (!v || !Access::isString(*v)) return false;
  out = Access::string(*v);
  return true;
}

// Stops at the first text that fails. Those before it have already been written to their targets,
// so the caller should drop the half-filled row, as PveAllPrototype::createByJson does.
template <class Value>
bool readTexts(const char* rowType, int id, const Value& json, RowTexts texts) {
  for (const auto& [key, out] : texts) {
    if (!readJsonText(key, json, *out)) {
      logMissingText(rowType, id, key);
      return false;
    }
  }
  return true;
}

bool checkRowObject(const char* rowType, bool isObject) {
  // A value that is not an object has no id to read, hence the "?".
  if (!isObject) logSkippedRow(rowType, "?", "not an object");
  return isObject;
}

}  // namespace

bool jsonToInt(const Json::Value& value, int& out) { return toInt<JsonCppAccess>(value, out); }

bool jsonToInt(const rapidjson::Value& value, int& out) { return toInt<RapidJsonAccess>(value, out); }

bool jsonToNumber(const Json::Value& value, int& out) { return toInt<JsonCppAccess>(value, out); }

bool jsonToNumber(const Json::Value& value, long long& out) { return toInt64<JsonCppAccess>(value, out); }

// Takes the number as it is, without the truncation and range test of the integer overloads.
bool jsonToNumber(const Json::Value& value, double& out) {
  if (!JsonCppAccess::isNumber(value)) return false;
  out = JsonCppAccess::number(value);
  return true;
}

// In this and the following overloads the type of defaultValue selects the conversion in read, so
// passing 0, 0LL or 0.0 decides how the member is read.
int readJsonValue(const char* name, const Json::Value& object, int defaultValue) {
  return read<JsonCppAccess>(name, object, defaultValue);
}

long long readJsonValue(const char* name, const Json::Value& object, long long defaultValue) {
  return read<JsonCppAccess>(name, object, defaultValue);
}

double readJsonValue(const char* name, const Json::Value& object, double defaultValue) {
  return read<JsonCppAccess>(name, object, defaultValue);
}

std::string readJsonValue(const char* name, const Json::Value& object, const std::string& defaultValue) {
  return read<JsonCppAccess>(name, object, defaultValue);
}

int readJsonValue(const char* name, const rapidjson::Value& object, int defaultValue) {
  return read<RapidJsonAccess>(name, object, defaultValue);
}

long long readJsonValue(const char* name, const rapidjson::Value& object, long long defaultValue) {
  return read<RapidJsonAccess>(name, object, defaultValue);
}

double readJsonValue(const char* name, const rapidjson::Value& object, double defaultValue) {
  return read<RapidJsonAccess>(name, object, defaultValue);
}

std::string readJsonValue(const char* name, const rapidjson::Value& object, const std::string& defaultValue) {
  return read<RapidJsonAccess>(name, object, defaultValue);
}

bool readJsonText(const char* name, const Json::Value& object, std::string& out) {
  return readText<JsonCppAccess>(name, object, out);
}

bool readJsonText(const char* name, const rapidjson::Value& object, std::string& out) {
  return readText<RapidJsonAccess>(name, object, out);
}

// The pointer leads into the caller's document and is valid as long as that value is neither
// changed nor destroyed. An empty array is returned as found; null means missing or of another
// kind.
const rapidjson::Value* readJsonArray(const char* name, const rapidjson::Value& object) {
  const rapidjson::Value* v = RapidJsonAccess::member(object, name);
  return v && v->IsArray() ? v : nullptr;
}

const rapidjson::Value* readJsonObject(const char* name, const rapidjson::Value& object) {
  const rapidjson::Value* v = RapidJsonAccess::member(object, name);
  return v && v->IsObject() ? v : nullptr;
}

bool readRowTexts(const char* rowType, int id, const Json::Value& json, RowTexts texts) {
  return readTexts(rowType, id, json, texts);
}

bool readRowTexts(const char* rowType, int id, const rapidjson::Value& json, RowTexts texts) {
  return readTexts(rowType, id, json, texts);
}

bool isRowObject(const char* rowType, const Json::Value& json) { return checkRowObject(rowType, json.isObject()); }

bool isRowObject(const char* rowType, const rapidjson::Value& json) { return checkRowObject(rowType, json.IsObject()); }

// Skips leading white space, takes one optional sign and stops at the first character that is not
// a digit: " -42x" gives -42, while "", "abc" and "+-5" give 0. Values beyond int are clamped.
int decimalValue(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  // The cast is needed because isdigit is undefined for negative char values, which bytes of
  // non-ASCII text can be.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // The largest magnitude needed is 2147483648, that of INT_MIN. Past it further digits cannot
    // alter the clamped result but could overflow the sum: "99999999999" stops after ten digits
    // and gives 2147483647.
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

void logSkippedRow(const char* rowType, const std::string& id, const std::string& reason) {
  engine::Log::logf(engine::LogLevel::Warn, "game", "%s row %s skipped: %s", rowType, id.c_str(), reason.c_str());
}

// A row of map 12, point 7 without its scene logs: PveAllPrototype row 12007 skipped: text
// "sceneId" missing or not a text.
void logMissingText(const char* rowType, int id, const char* key) {
  logSkippedRow(rowType, std::to_string(id), std::string("text \"") + key + "\" missing or not a text");
}
