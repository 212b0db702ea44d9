/*
 * Converts bytes to Base64 text and back. The pointer overloads do the work in malloc'ed buffers
 * sized before the loop starts; the string overloads call them, copy the result and free it,
 * turning a null into an empty string.
 */
#include "libs/tolvask/common/utils/Base64Utils.h"

#include <cstdlib>
#include <cstring>

namespace tolvask {
namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const unsigned kLineLength = 64;

int sextet(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

char* Base64Utils::encrypt(const void* data, unsigned len, bool lineBreaks, unsigned* outLen) {
  if (outLen) *outLen = 0;
  if (!data && len > 0) return nullptr;
  // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  std::size_t chars = (static_cast<std::size_t>(len) + 2) / 3 * 4;
  // Subtracting 1 leaves out a break after a full last line: 64 characters need none, 68 need one.
  std::size_t breaks = lineBreaks && chars > 0 ? (chars - 1) / kLineLength : 0;
  std::size_t total = chars + breaks * 2;
  if (total > 0xFFFFFFFEu) return nullptr;
  auto* out = static_cast<char*>(std::malloc(total + 1));
  if (!out) return nullptr;
  const auto* in = static_cast<const unsigned char*>(data);
  std::size_t o = 0;
  std::size_t written = 0;
  auto put = [&](char c) {
    // The break goes in just before the character that starts a new line, which matches the count
    // reserved above.
    if (lineBreaks && written > 0 && written % kLineLength == 0) {
      out[o++] = '\r';
      out[o++] = '\n';
    }
    out[o++] = c;
    ++written;
  };
  for (unsigned i = 0; i < len; i += 3) {
    unsigned remaining = len - i;
    // The bytes fill 24 bits from the top. A lone 0x4D gives 0x4D0000, whose first two sextets are
    // 19 and 16, so the text is "TQ==".
    unsigned v = in[i] << 16;
    if (remaining > 1) v |= in[i + 1] << 8;
    if (remaining > 2) v |= in[i + 2];
    put(kAlphabet[(v >> 18) & 63]);
    put(kAlphabet[(v >> 12) & 63]);
    put(remaining > 1 ? kAlphabet[(v >> 6) & 63] : '=');
    put(remaining > 2 ? kAlphabet[v & 63] : '=');
  }
  out[o] = '\0';
  if (outLen) *outLen = static_cast<unsigned>(o);
  return out;
}

unsigned char* Base64Utils::decrypt(const char* text, unsigned len, unsigned* outLen) {
  if (outLen) *outLen = 0;
  if (!text) return nullptr;
  std::size_t n = len == static_cast<unsigned>(-1) ? std::strlen(text) : len;
  // The extra 3 bytes cover an incomplete last group and keep the request above zero for empty
  // text.
  auto* out = static_cast<unsigned char*>(std::malloc(n / 4 * 3 + 3));
  if (!out) return nullptr;
  std::size_t o = 0;
  unsigned acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < n; ++i) {
    int v = sextet(static_cast<unsigned char>(text[i]));
    // Padding is skipped here too, so "=" does not end the decoding.
    if (v < 0) continue;
    acc = ((acc << 6) | static_cast<unsigned>(v)) & 0xFFFFFFu;
    bits += 6;
    // A byte is written as soon as 8 bits are held. For "TQ==" the count goes 6, 12, then 4 after
    // writing 0x4D; those last 4 bits are dropped.
    if (bits >= 8) {
      bits -= 8;
      out[o++] = static_cast<unsigned char>((acc >> bits) & 0xFF);
    }
  }
  if (outLen) *outLen = static_cast<unsigned>(o);
  return out;
}

std::string Base64Utils::encrypt(const std::string& data) {
  unsigned n = 0;
  char* text = encrypt(data.data(), static_cast<unsigned>(data.size()), false, &n);
  if (!text) return std::string();
  std::string result(text, n);
  std::free(text);
  return result;
}

std::string Base64Utils::decrypt(const std::string& text) {
  unsigned n = 0;
  unsigned char* bytes = decrypt(text.data(), static_cast<unsigned>(text.size()), &n);
  if (!bytes) return std::string();
  std::string result(reinterpret_cast<char*>(bytes), n);
  std::free(bytes);
  return result;
}

}  // namespace tolvask
