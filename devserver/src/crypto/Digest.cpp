/*
 * Wraps OpenSSL's digest, random and key derivation calls, writing their bytes as hexadecimal
 * through hexOf(). A failing call throws, so no caller mistakes an empty string for a result.
 */
#include "devserver/src/crypto/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace devserver::crypto {
namespace {

// The count is not stored in the hash, so changing it makes hashes produced earlier stop matching.
constexpr int kPasswordIterations = 4096;

std::string hexOf(const unsigned char* bytes, std::size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    // High half first, so 0x3f becomes "3f".
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0xf];
  }
  return hex;
}

}  // namespace

std::string Digest::md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 is not available");
  return hexOf(digest, n);
}

std::string Digest::randomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), int(buffer.size())) != 1) throw std::runtime_error("no random bytes");
  return hexOf(buffer.data(), buffer.size());
}

std::string Digest::passwordHash(const std::string& password, const std::string& salt) {
  unsigned char out[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                        int(salt.size()), kPasswordIterations, EVP_sha256(), sizeof(out), out) != 1)
    throw std::runtime_error("PBKDF2 failed");
  // The 32 bytes become 64 digits.
  return hexOf(out, sizeof(out));
}

bool Digest::sameText(const std::string& a, const std::string& b) {
  // Lengths are compared first because CRYPTO_memcmp reads the same count from both; it does not
  // stop at the first difference.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace devserver::crypto
