#pragma once

#include <string>

namespace tolvask {

// The platform server's public key, which encrypts what only that server may read. The key belongs to the
// deployment: it comes from the configuration, as PEM text under kConfigKey or in a PEM file (found through
// the search path) named under kConfigFileKey. Main thread only.
class PacketSecurity {
 public:
  static constexpr const char* kConfigKey = "platformPublicKey";
  static constexpr const char* kConfigFileKey = "platformPublicKeyFile";

  // Reads the key when none is held; a missing or unreadable key leaves none (logged once per call).
  static void init();
  static bool hasKey();
  // Lets go of the key, so that the next init reads the configuration again.
  static void forgetKey();

  // RSA public-key encryption with the server key; a malloc'ed buffer the caller frees, or null when the data
  // is empty, no key is held or the encryption fails.
  static unsigned char* encrypt(const void* data, unsigned length, unsigned* outLength);
  // Recovery of a block made with the server's private key; null under the same conditions.
  static unsigned char* decrypt(const void* data, unsigned length, unsigned* outLength);
  // encrypt of the text's bytes, then Base64; empty text when the text is empty or encryption fails.
  static std::string base64Encrypt(const std::string& text);
  // Base64 decoding, then decrypt; empty text on any failure.
  static std::string base64Decrypt(const std::string& text);
};

}  // namespace tolvask
