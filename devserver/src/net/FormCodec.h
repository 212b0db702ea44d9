#pragma once

#include <string>
#include <utility>
#include <vector>

namespace devserver::net {

// Percent-decoding of query strings and form bodies ("+" = space, "%xx"; a bad escape stays as written).
std::string percentDecode(const std::string& text);
// "a=1&b=x+y" -> {("a","1"), ("b","x y")}; a field without "=" has an empty value.
std::vector<std::pair<std::string, std::string>> parseForm(const std::string& text);

}  // namespace devserver::net
