#pragma once

#include <string>

namespace devserver::rules {

// Checks on texts from requests.
class Utf8 {
 public:
  // Well-formed UTF-8 (lead and continuation bytes in order).
  static bool valid(const std::string& text);
};

}  // namespace devserver::rules
