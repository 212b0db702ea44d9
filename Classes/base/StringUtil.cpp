/*
 * Cuts, counts and converts text. The two UTF-8 functions step through the bytes with
 * sequenceLength(), which returns at least 1, so their loops always move on even over broken text.
 * The other functions work on single bytes.
 */
#include "base/StringUtil.h"

#include <cstring>

namespace {

bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Bytes of the character at text[0], given `left` bytes remain. Only the lead bytes of well-formed UTF-8
// start a longer sequence, and only when all its continuation bytes are there.
std::size_t sequenceLength(const unsigned char* text, std::size_t left) {
  // C0 and C1 could only begin overlong forms, and F5 and above lie past the last Unicode code
  // point, so they count as single bytes.
  const unsigned char lead = text[0];
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  // This comes before the loop, which may then read text[i] without passing the end.
  if (length > left) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if (!isContinuation(text[i])) return 1;
  return length;
}

}  // namespace

std::string itostr(int value) { return std::to_string(value); }

std::string replaceFirstHash(std::string text, const std::string& with) {
  std::size_t mark = text.find('#');
  // One replacement only: a "#" inside with stays as it is.
  if (mark != std::string::npos) text.replace(mark, 1, with);
  return text;
}

std::vector<std::string> split(std::string text, std::string separators) {
  std::vector<std::string> pieces;
  // Starting at the first non-separator skips leading separators: ",a,,b" split at "," gives "a"
  // and "b". A text of separators alone gives no pieces.
  std::size_t start = text.find_first_not_of(separators);
  while (start != std::string::npos) {
    std::size_t end = text.find_first_of(separators, start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? end : text.find_first_not_of(separators, end);
  }
  return pieces;
}

bool is_number(const std::string& text) {
  // Without this test the loop would accept an empty text.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int utf8_strlen(const char* text) {
  if (!text) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const std::size_t size = std::strlen(text);
  int count = 0;
  // The bytes 61 E4 BD A0 count as 2 characters; 61 E4 BD, cut short, counts as 3.
  for (std::size_t i = 0; i < size; i += sequenceLength(bytes + i, size - i)) ++count;
  return count;
}

std::string utf8_trim(const std::string& text, int limit, float weight) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  float total = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = sequenceLength(bytes + i, text.size() - i);
    total += length > 1 ? weight : 1.0f;
    // The cut falls before the character that passes the limit, and the dots are not counted in
    // it. With limit 4 and weight 2, three multi-byte characters reach 6 at the third, so two
    // remain before the dots; a text of exactly 4 comes back whole.
    if (total > static_cast<float>(limit)) return text.substr(0, i) + "...";
    i += length;
  }
  return text;
}
