#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>

namespace tolvask {

// Frees a key made by RSAUtils.
struct RSAKeyDeleter {
  void operator()(EVP_PKEY* key) const;
};
using RSAKeyPtr = std::unique_ptr<EVP_PKEY, RSAKeyDeleter>;

// RSA with PKCS#1 v1.5 padding over OpenSSL keys. Byte forms return a malloc'ed buffer that the caller
// frees, or null; text forms return empty text on failure. Nothing throws and nothing is logged.
class RSAUtils {
 public:
  // A SubjectPublicKeyInfo PEM text as an RSA key, or null.
  static RSAKeyPtr readPublicKey(const std::string& pemText);
  // A new pair: 1024-bit modulus, public exponent 65537; null when generation fails.
  static RSAKeyPtr generateKey();
  // The public part as PEM without its marker lines and line breaks: the bare Base64 body.
  static std::string base64EncodePublicKey(EVP_PKEY* key);

  // One RSA operation. Encryptions write as many bytes as the modulus holds; the input of an encryption
  // may be at most the modulus size less 11 bytes.
  static unsigned char* encryptUsePublicKey(const void* data, unsigned length, EVP_PKEY* key, unsigned* outLength);
  // Recovers a block made with the private key.
  static unsigned char* decryptUsePublicKey(const void* data, unsigned length, EVP_PKEY* key, unsigned* outLength);
  // The private-key block (type-1 padding) that decryptUsePublicKey recovers.
  static unsigned char* encryptUsePrivateKey(const void* data, unsigned length, EVP_PKEY* key, unsigned* outLength);
  static unsigned char* decryptUsePrivateKey(const void* data, unsigned length, EVP_PKEY* key, unsigned* outLength);

  // Encryption of the text's bytes, then Base64 without line breaks.
  static std::string base64EncryptUsePublicKey(const std::string& text, EVP_PKEY* key);
  static std::string base64EncryptUsePrivateKey(const std::string& text, EVP_PKEY* key);
  // Base64 decoding, then decryption; the recovered bytes as text.
  static std::string base64DecryptUsePublicKey(const std::string& text, EVP_PKEY* key);
  static std::string base64DecryptUsePrivateKey(const std::string& text, EVP_PKEY* key);
};

}  // namespace tolvask
