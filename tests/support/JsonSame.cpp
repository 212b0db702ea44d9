/*
 * Compares JSON trees strictly and reads text with jsoncpp, so that parsing results can be checked
 * exactly. The comparison recurses through arrays and objects and stops at the first difference.
 */
#include "tests/support/JsonSame.h"

#include <json/reader.h>

#include <cstring>
#include <exception>
#include <memory>

namespace testing_support {

bool sameJsonValue(const Json::Value& a, const Json::Value& b) {
  // A signed 1 and an unsigned 1 already differ here, so the cases below can use the accessor of
  // the one shared type.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::nullValue:
      return true;
    case Json::intValue:
      return a.asInt64() == b.asInt64();
    case Json::uintValue:
      return a.asUInt64() == b.asUInt64();
    case Json::booleanValue:
      return a.asBool() == b.asBool();
    case Json::realValue: {
      const double x = a.asDouble(), y = b.asDouble();
      // Comparing bits also makes a NaN equal to an identical NaN, which == would not.
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Json::stringValue: {
      const char *aBegin = nullptr, *aEnd = nullptr, *bBegin = nullptr, *bEnd = nullptr;
      a.getString(&aBegin, &aEnd);
      b.getString(&bBegin, &bEnd);
      // Lengths come first, so strings with embedded zero bytes are compared in full.
      return aEnd - aBegin == bEnd - bBegin &&
             std::memcmp(aBegin, bBegin, static_cast<std::size_t>(aEnd - aBegin)) == 0;
    }
    case Json::arrayValue:
      if (a.size() != b.size()) return false;
      for (Json::ArrayIndex i = 0; i < a.size(); ++i)
        if (!sameJsonValue(a[i], b[i])) return false;
      return true;
    case Json::objectValue: {
      if (a.size() != b.size()) return false;
      // jsoncpp keeps members sorted by key, so both iterators meet equal keys together; the equal
      // sizes keep j within b.
      for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i.name() != j.name() || !sameJsonValue(*i, *j)) return false;
      }
      return true;
    }
  }
  return false;
}

bool jsoncppRead(const char* text, std::size_t size, Json::Value& out) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    return reader->parse(text, text + size, &out, &errors);
  } catch (const std::exception&) {
    // jsoncpp throws when nesting passes its stack limit. That counts as a refusal, and a partly
    // built value is discarded.
    out = Json::Value();
    return false;
  }
}

}  // namespace testing_support
