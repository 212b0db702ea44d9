#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
namespace utf8 {

// The bytes of each character, in order. A byte that cannot start a sequence, or a sequence cut short,
// counts as one character of its own bytes, so nothing is lost.
std::vector<std::string> characters(const std::string& text);
std::size_t length(const std::string& text);
// The code point of one character as characters() gives it (U+FFFD for a malformed one).
char32_t codePoint(const std::string& character);

}  // namespace utf8
}  // namespace engine
