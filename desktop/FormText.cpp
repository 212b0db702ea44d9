/*
 * Writes and reads form text one byte at a time. A field is cut out of the body first and decoded
 * afterwards, so an escaped "&" or "=" inside it cannot end it early.
 */
#include "desktop/FormText.h"

#include <cctype>
#include <cstdio>

namespace desktop {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, a slash.
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;  // a stray "%" stands for itself
    }
  }
  return out;
}

}  // namespace

std::string formEncode(const std::string& value) {
  std::string out;
  // Unsigned, because isalnum is undefined for negative values, which bytes of UTF-8 text can be
  // as plain char.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

std::string formField(const std::string& body, const std::string& name) {
  std::size_t pos = 0;
  // A body ending in "&" leaves pos at the size, where substr still gives an empty pair.
  while (pos <= body.size()) {
    std::size_t amp = body.find('&', pos);
    std::string pair = body.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
    std::size_t eq = pair.find('=');
    if (eq != std::string::npos && decode(pair.substr(0, eq)) == name) return decode(pair.substr(eq + 1));
    if (amp == std::string::npos) break;
    pos = amp + 1;
  }
  return {};
}

}  // namespace desktop
