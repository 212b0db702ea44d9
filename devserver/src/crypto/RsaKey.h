#pragma once

#include <openssl/types.h>

#include <memory>
#include <optional>
#include <string>

namespace devserver::crypto {

// An RSA key (pair or public half) with the PKCS#1 v1.5 operations the platform protocol uses.
class RsaKey {
 public:
  // A new pair with public exponent 65537.
  static RsaKey generate(int bits);
  // A private key in PEM (PKCS#8 or PKCS#1); throws std::invalid_argument when it is none.
  static RsaKey fromPrivatePem(const std::string& pem);
  // A SubjectPublicKeyInfo PEM; nothing when it is not an RSA public key.
  static std::optional<RsaKey> fromPublicPem(const std::string& pem);

  int bits() const;
  // SubjectPublicKeyInfo PEM, lines of 64.
  std::string publicPem() const;
  // PKCS#8 PEM of the pair.
  std::string privatePem() const;

  // Decryption of a block encrypted to this key's public half (needs the private half).
  std::optional<std::string> decrypt(const std::string& block) const;
  // Recovery of a block the private half made with type-1 padding (no digest).
  std::optional<std::string> recover(const std::string& block) const;
  // Encryption to this key's public half (type-2 padding).
  std::optional<std::string> encrypt(const std::string& plain) const;

 private:
  struct Free {
    void operator()(EVP_PKEY* key) const;
  };
  explicit RsaKey(EVP_PKEY* key) : _key(key, Free()) {}
  std::shared_ptr<EVP_PKEY> _key;
};

}  // namespace devserver::crypto
