#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The openssl command-line tool as an outside reference for tests of RSA, MD5 and Base64: what the tool makes
// or accepts cannot share a mistake with the code under test. Each call fails the running test (and returns
// false or empty text) when the tool fails.
class OpensslCli {
 public:
  // Runs "openssl <args...>" with input on stdin; false when it exits non-zero.
  static bool run(const std::vector<std::string>& args, const std::string& input, std::string* output);

  // A new RSA private key (PKCS#8 PEM) and its SubjectPublicKeyInfo PEM.
  static std::string generatePrivateKey(int bits = 1024);
  static std::string publicKeyOf(const std::string& privatePem);

  // One PKCS#1 v1.5 operation of pkeyutl ("-encrypt", "-decrypt", "-sign" or "-verifyrecover") with the key;
  // the sign and recover operations take no digest. Empty output when the tool refuses.
  static std::string rsa(const std::string& operation, const std::string& keyPem, bool publicKey,
                         const std::string& input);
  static std::string md5Hex(const std::string& input);
  static std::string base64(const std::string& bytes);
  static std::string unbase64(const std::string& text);
};

}  // namespace testing_support
