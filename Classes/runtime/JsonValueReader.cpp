#include "runtime/JsonValueReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace {

// An integer as jsoncpp types it: Int64 when it fits there, UInt64 when only there. False past 64 bits, where
// jsoncpp goes its own way.
bool integerValue(const char* text, const char* end, Json::Value& out) {
  constexpr std::uint64_t kNegativeLimit = std::uint64_t(1) << 63;
  const bool negative = *text == '-';
  const std::uint64_t limit = negative ? kNegativeLimit : std::numeric_limits<std::uint64_t>::max();
  std::uint64_t magnitude = 0;
  for (const char* p = negative ? text + 1 : text; p < end; ++p) {
    const unsigned digit = static_cast<unsigned>(*p - '0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  if (negative)
    out = Json::Value(magnitude == kNegativeLimit ? std::numeric_limits<Json::Int64>::min()
                                                  : -static_cast<Json::Int64>(magnitude));
  else if (magnitude <= static_cast<std::uint64_t>(std::numeric_limits<Json::Int64>::max()))
    out = Json::Value(static_cast<Json::Int64>(magnitude));
  else
    out = Json::Value(static_cast<Json::UInt64>(magnitude));
  return true;
}

// A double, correctly rounded as jsoncpp's stream reads it. False when it overflows, underflows or comes out
// subnormal, where the two conversions may part.
bool realValue(const char* text, const char* end, Json::Value& out) {
  double value = 0;
  const std::from_chars_result result = std::from_chars(text, end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return false;
  if (value == 0) {
    // A zero only when every digit of the mantissa is zero; otherwise the value underflowed.
    for (const char* p = text; p < end && *p != 'e' && *p != 'E'; ++p)
      if (*p >= '1' && *p <= '9') return false;
  } else if (!std::isnormal(value)) {
    return false;
  }
  out = Json::Value(value);
  return true;
}

// The reader has checked the number's form; jsoncpp takes it as an integer when it has neither fraction nor
// exponent.
bool numberValue(const char* text, std::size_t length, Json::Value& out) {
  const bool integral = std::memchr(text, '.', length) == nullptr && std::memchr(text, 'e', length) == nullptr &&
                        std::memchr(text, 'E', length) == nullptr;
  return integral ? integerValue(text, text + length, out) : realValue(text, text + length, out);
}

// A UTF-8 form of a surrogate code point (ED A0..BF): rapidjson and jsoncpp may treat an escape of one
// differently, so such text is left to jsoncpp.
bool holdsSurrogate(const char* text, std::size_t length) {
  const void* at = std::memchr(text, '\xED', length);
  while (at) {
    const char* p = static_cast<const char*>(at);
    const std::size_t rest = length - static_cast<std::size_t>(p - text);
    if (rest > 1 && (static_cast<unsigned char>(p[1]) & 0xE0) == 0xA0) return true;
    at = rest > 1 ? std::memchr(p + 1, '\xED', rest - 1) : nullptr;
  }
  return false;
}

// Builds the value from the reader's events: each container in place in its parent, an object's member by key
// so that a later duplicate replaces the earlier one, as jsoncpp does.
class ValueBuilder {
 public:
  explicit ValueBuilder(Json::Value& root) : _root(root) { _open.reserve(16); }

  bool Null() { return place(Json::Value()); }
  bool Bool(bool b) { return place(Json::Value(b)); }
  bool Int(int) { return false; }  // numbers come as text
  bool Uint(unsigned) { return false; }
  bool Int64(std::int64_t) { return false; }
  bool Uint64(std::uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    Json::Value number;
    return numberValue(text, length, number) && place(std::move(number));
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return !holdsSurrogate(text, length) && place(Json::Value(text, text + length));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (holdsSurrogate(text, length)) return false;
    _slot = _open.back()->demand(text, text + length);
    return true;
  }
  bool StartObject() { return open(Json::objectValue); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(Json::arrayValue); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  Json::Value* place(Json::Value&& value) {
    Json::Value* at;
    if (_open.empty())
      at = &_root;
    else if (_open.back()->isArray())
      at = &_open.back()->append(Json::Value());
    else
      at = _slot;
    at->swapPayload(value);
    return at;
  }

  bool open(Json::ValueType type) {
    if (_open.size() >= JsonValueReader::kMaxDepth) return false;
    _open.push_back(place(Json::Value(type)));
    return true;
  }

  bool close() {
    _open.pop_back();
    return true;
  }

  Json::Value& _root;
  std::vector<Json::Value*> _open;  // the containers not yet closed, innermost last
  Json::Value* _slot = nullptr;     // the member the last key named
};

}  // namespace

bool JsonValueReader::read(const char* text, std::size_t size, Json::Value& out) {
  if (!text || size == 0) return false;
  Json::Value root;
  ValueBuilder builder(root);
  rapidjson::MemoryStream stream(text, size);
  rapidjson::Reader reader;
  if (reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, builder).IsError()) return false;
  if (stream.Tell() != size) return false;  // a NUL byte before the end: jsoncpp sees what follows
  out.swapPayload(root);
  return true;
}
