#pragma once

#include <string>

namespace devserver::crypto {

// Digests and secrets over OpenSSL.
class Digest {
 public:
  // 32 lowercase hexadecimal digits (EVP MD5).
  static std::string md5Hex(const std::string& bytes);
  // 2 * bytes lowercase hexadecimal digits from the system's random source.
  static std::string randomHex(std::size_t bytes);
  // PBKDF2-HMAC-SHA256 of the password with the salt, as hexadecimal.
  static std::string passwordHash(const std::string& password, const std::string& salt);
  // Compares in time that depends only on the lengths.
  static bool sameText(const std::string& a, const std::string& b);
};

}  // namespace devserver::crypto
