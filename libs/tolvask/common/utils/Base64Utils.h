#pragma once

#include <string>

namespace tolvask {

// Standard Base64 (RFC 4648 alphabet, "=" padding). The buffer forms return malloc'ed memory that the
// caller frees; null on failure.
class Base64Utils {
 public:
  // A NUL-terminated text; with lineBreaks a CR LF follows every 64 characters except at the end.
  static char* encrypt(const void* data, unsigned len, bool lineBreaks, unsigned* outLen);
  // len of -1 (all bits set) means strlen(text); characters outside the alphabet are skipped.
  static unsigned char* decrypt(const char* text, unsigned len, unsigned* outLen);

  // The same on strings, without line breaks.
  static std::string encrypt(const std::string& data);
  static std::string decrypt(const std::string& text);
};

}  // namespace tolvask
