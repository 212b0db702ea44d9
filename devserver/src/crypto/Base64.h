#pragma once

#include <optional>
#include <string>

namespace devserver::crypto {

// Standard Base64 with "=" padding and no line breaks, over OpenSSL's block coder.
class Base64 {
 public:
  static std::string encode(const std::string& bytes);
  // Nothing for text that is not exactly such Base64 (other characters, bad length or padding).
  static std::optional<std::string> decode(const std::string& text);
};

}  // namespace devserver::crypto
