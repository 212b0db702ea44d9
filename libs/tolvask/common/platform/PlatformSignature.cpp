/*
 * Turns request members into one text and signs it with MD5. fieldsText joins the members through
 * textOf, which hands real numbers to priceText, and sign hashes the result together with the
 * secret and the date. No state is kept between calls.
 */
#include "libs/tolvask/common/platform/PlatformSignature.h"

#include <cctype>
#include <cstdio>

#include "libs/tolvask/common/utils/MD5Utils.h"

namespace tolvask {
namespace {

std::string textOf(const Json::Value& value) {
  switch (value.type()) {
    case Json::stringValue:
      return value.asString();
    case Json::intValue:
      return std::to_string(value.asInt64());
    case Json::uintValue:
      return std::to_string(value.asUInt64());
    case Json::realValue:
      return PlatformSignature::priceText(value.asDouble());
    // Null, boolean, array and object values add no text.
    default:
      return {};
  }
}

}  // namespace

std::string PlatformSignature::fieldsText(std::initializer_list<const Json::Value*> members) {
  std::string text;
  for (const Json::Value* member : members)
    if (member) text += textOf(*member);
  return text;
}

std::string PlatformSignature::priceText(double price) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%#.16g", price);
  std::string text = buffer;
  if (text.empty() || text.back() != '0') return text;
  std::size_t point = text.find('.');
  std::size_t last = text.find_last_not_of('0');
  if (point == std::string::npos || last == std::string::npos || last < point) return text;
  // An exponent can end in a zero that belongs to the number: 1e20 formats as
  // "1.000000000000000e+20", and meeting the "e" here returns it uncut instead of as "e+2".
  for (std::size_t i = point + 1; i < last; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return text;
  return text.substr(0, last + 1);
}

std::string PlatformSignature::sign(const std::string& secret, std::int64_t date, const std::string& fieldsText) {
  return MD5Utils::encryptToHex(secret + std::to_string(date) + MD5Utils::encryptToHex(fieldsText));
}

}  // namespace tolvask
