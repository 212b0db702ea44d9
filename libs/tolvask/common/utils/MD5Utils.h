#pragma once

#include <string>

namespace tolvask {

// MD5 digests (RFC 1321), as the platform signatures use them.
class MD5Utils {
 public:
  // The 16-byte digest in a malloc'ed buffer that the caller frees; outLength := 16. Null when out of memory.
  static unsigned char* encrypt(const void* data, unsigned length, unsigned* outLength);
  // The digest as 32 lowercase hexadecimal digits.
  static std::string encryptToHex(const void* data, unsigned length);
  static std::string encryptToHex(const std::string& text);
};

}  // namespace tolvask
