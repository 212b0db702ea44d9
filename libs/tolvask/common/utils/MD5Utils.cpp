/*
 * Computes MD5 digests in one call, either as 16 raw bytes or as hexadecimal text, with both forms
 * going through digestOf().
 */
#include "libs/tolvask/common/utils/MD5Utils.h"

#include <cstdlib>

#include "libs/tolvask/common/utils/MD5.h"

namespace tolvask {
namespace {

void digestOf(const void* data, std::size_t length, unsigned char digest[16]) {
  // The context lives for one digest only, so calls share no state.
  MD5Context context;
  MD5Init(&context);
  MD5Update(&context, data, length);
  MD5Final(digest, &context);
}

std::string hexDigest(const void* data, std::size_t length) {
  static const char kDigits[] = "0123456789abcdef";
  unsigned char digest[16];
  digestOf(data, length, digest);
  std::string hex(32, '0');
  for (int i = 0; i < 16; ++i) {
    // The high half of each byte comes first: 0xA7 becomes "a" then "7".
    hex[i * 2] = kDigits[digest[i] >> 4];
    hex[i * 2 + 1] = kDigits[digest[i] & 0x0f];
  }
  return hex;
}

}  // namespace

unsigned char* MD5Utils::encrypt(const void* data, unsigned length, unsigned* outLength) {
  // The size is fixed because an MD5 digest has 16 bytes whatever the input length, including
  // zero.
  unsigned char* out = static_cast<unsigned char*>(std::malloc(16));
  if (!out) return nullptr;
  digestOf(data, length, out);
  if (outLength) *outLength = 16;
  return out;
}

std::string MD5Utils::encryptToHex(const void* data, unsigned length) { return hexDigest(data, length); }

std::string MD5Utils::encryptToHex(const std::string& text) { return hexDigest(text.data(), text.size()); }

}  // namespace tolvask
