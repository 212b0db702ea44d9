/*
 * Wraps OpenSSL's block coder, with a strict check of the text before decoding.
 */
#include "devserver/src/crypto/Base64.h"

#include <openssl/evp.h>

#include <cctype>
#include <vector>

namespace devserver::crypto {

std::string Base64::encode(const std::string& bytes) {
  // Four characters for each started group of three bytes, plus the terminator EVP_EncodeBlock
  // writes: 4 bytes need 4 * 2 + 1 = 9.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
  return std::string(reinterpret_cast<char*>(out.data()), n > 0 ? std::size_t(n) : 0);
}

std::optional<std::string> Base64::decode(const std::string& text) {
  // Empty text is refused, although encoding empty bytes gives exactly that.
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '=') {
      // Padding only at the very end, at most two.
      if (i + 2 < text.size()) return std::nullopt;
      ++padding;
    } else if (padding > 0 || !(std::isalnum(c) || c == '+' || c == '/')) {
      return std::nullopt;
    }
  }
  std::vector<unsigned char> out(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  if (n < 0 || std::size_t(n) < padding) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" decodes to 3, and taking off 2 leaves the
  // single real byte.
  return std::string(reinterpret_cast<char*>(out.data()), std::size_t(n) - padding);
}

}  // namespace devserver::crypto
