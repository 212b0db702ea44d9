#pragma once

#include <json/value.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace tolvask {

// The MD5 signature of requests that act on a platform session:
// sign = md5hex(secret + decimal(date) + md5hex(fields text)).
class PlatformSignature {
 public:
  // The members concatenated without separators, each as sent: integers in decimal, texts as they are
  // (an encrypted member in its Base64 form), a price as priceText, an unset member as empty text.
  static std::string fieldsText(std::initializer_list<const Json::Value*> members);
  // printf "%#.16g" with the zeros after the last significant decimal digit cut (6 -> "6.", 0.5 -> "0.5");
  // an exponent form stays as formatted.
  static std::string priceText(double price);
  // 32 lowercase hexadecimal digits.
  static std::string sign(const std::string& secret, std::int64_t date, const std::string& fieldsText);
};

}  // namespace tolvask
