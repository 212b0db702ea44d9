/*
 * Cuts text into characters by their lead bytes and decodes single characters; length() and
 * codePoint() share the same sequence rules.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace utf8 {
namespace {

std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
    // Stops at the first byte that is not a continuation, so E2 82 41 gives the cut piece E2 82
    // and then 41.
    std::size_t k = 1;
    while (k < n && i + k < text.size() && isContinuation(static_cast<unsigned char>(text[i + k]))) ++k;
    out.push_back(text.substr(i, k));
    i += k;
  }
  return out;
}

std::size_t length(const std::string& text) { return characters(text).size(); }

char32_t codePoint(const std::string& character) {
  if (character.empty()) return 0xFFFD;
  auto lead = static_cast<unsigned char>(character[0]);
  std::size_t n = sequenceLength(lead);
  if (n == 1) return lead < 0x80 ? lead : 0xFFFD;
  if (character.size() != n) return 0xFFFD;
  // The mask keeps the lead's payload bits: for E2 82 AC, n is 3 and the mask 0x0F, so cp goes
  // 0x2, 0x82, 0x20AC.
  char32_t cp = lead & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(character[k]) & 0x3F);
  return cp;
}

}  // namespace utf8
}  // namespace engine
