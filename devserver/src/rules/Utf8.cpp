#include "devserver/src/rules/Utf8.h"

namespace devserver::rules {

namespace {

// Length of the sequence a lead byte opens and the smallest code point that length may carry; 0 for a byte
// that opens none.
struct Lead {
  std::size_t length;
  char32_t least;
  char32_t bits;
};

Lead leadOf(unsigned char c) {
  if (c < 0x80) return {1, 0, c};
  if ((c & 0xe0) == 0xc0) return {2, 0x80, c & 0x1fu};
  if ((c & 0xf0) == 0xe0) return {3, 0x800, c & 0x0fu};
  if ((c & 0xf8) == 0xf0) return {4, 0x10000, c & 0x07u};
  return {0, 0, 0};
}

}  // namespace

bool Utf8::valid(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    Lead lead = leadOf(static_cast<unsigned char>(text[i]));
    if (lead.length == 0 || i + lead.length > text.size()) return false;
    char32_t point = lead.bits;
    for (std::size_t k = 1; k < lead.length; ++k) {
      auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xc0) != 0x80) return false;
      point = (point << 6) | (c & 0x3fu);
    }
    if (point < lead.least || point == 0 || point > 0x10ffff) return false;
    if (point >= 0xd800 && point <= 0xdfff) return false;
    i += lead.length;
  }
  return true;
}

std::size_t Utf8::characters(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xc0) != 0x80;
  return n;
}

}  // namespace devserver::rules
