/*
 * Builds the form body of a servlet request. encodeBody() looks for the "data=" prefix, leaves it
 * as it is and passes the rest through encodeValue(), which works byte by byte.
 */
#include "net/ServletForm.h"

namespace servletform {
namespace {

const char kDataField[] = "data=";

bool staysAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '*';
}

}  // namespace

std::string encodeValue(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Room for the longest result, three characters for each byte, so the loop never reallocates.
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (staysAsIs(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      // High half first: the byte 0x2B ("+") becomes "%2B".
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string encodeBody(const std::string& body) {
  if (body.compare(0, sizeof kDataField - 1, kDataField) != 0) return body;
  return kDataField + encodeValue(body.substr(sizeof kDataField - 1));
}

}  // namespace servletform
