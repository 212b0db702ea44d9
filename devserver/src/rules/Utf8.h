#pragma once

#include <string>

namespace devserver::rules {

// Checks on texts from requests.
class Utf8 {
 public:
  // Strict UTF-8 text: shortest forms only, no surrogates, nothing past U+10FFFF, and no NUL, which no
  // name or label carries and which would cut the text short wherever it is stored as a C string.
  static bool valid(const std::string& text);
  // The characters of valid text: the bytes that start one.
  static std::size_t characters(const std::string& text);
};

}  // namespace devserver::rules
