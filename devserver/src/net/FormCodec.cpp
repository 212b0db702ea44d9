/*
 * Splits form text at "&" and at the first "=" of each part, and only then decodes, so an escaped
 * "%26" or "%3D" stays inside its name or value.
 */
#include "devserver/src/net/FormCodec.h"

namespace devserver::net {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      // Reached only with two hex digits after the sign: "%41" gives 4 * 16 + 1 = 65, "A". A
      // cut-off "%4" is copied as it stands.
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> parseForm(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::size_t start = 0;
  // The equal case covers empty text and a trailing "&": the part is empty and the loop ends.
  // Empty parts, as in "a=1&&b=2", add no field.
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    if (!part.empty()) {
      std::size_t eq = part.find('=');
      if (eq == std::string::npos) {
        fields.emplace_back(percentDecode(part), std::string());
      } else {
        fields.emplace_back(percentDecode(part.substr(0, eq)), percentDecode(part.substr(eq + 1)));
      }
    }
    start = end + 1;
  }
  return fields;
}

}  // namespace devserver::net
