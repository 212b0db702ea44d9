#pragma once

#include "devserver/src/crypto/RsaKey.h"

#include <json/value.h>

#include <optional>
#include <string>

namespace devserver::platform {

// The platform protocol's protection as the server undoes and checks it.
class PlatformProtection {
 public:
  // The client's public key from the "pub_key" pieces: 1 to 3 Base64 blocks encrypted to the server key,
  // whose joined plaintext is the bare body of a SubjectPublicKeyInfo PEM of an RSA key of 1024 bits or more.
  static std::optional<crypto::RsaKey> clientKey(const Json::Value& pieces, const crypto::RsaKey& serverKey);
  // A member the client made with its private key ("password" of log-in and registration, "device_id",
  // "channel_token"); nothing when it is not non-empty Base64 of a block that key made.
  static std::optional<std::string> recoverFromClient(const Json::Value& member, const crypto::RsaKey& clientKey);
  // A member encrypted to the server key ("old_pwd", "new_pwd", bind "password").
  static std::optional<std::string> decryptForServer(const Json::Value& member, const crypto::RsaKey& serverKey);
  // The session secret encrypted to the client key, as Base64.
  static std::string sealSecret(const std::string& secret, const crypto::RsaKey& clientKey);

  // Whether the request type carries a signature.
  static bool isSigned(const std::string& type);
  // md5hex(secret + decimal(date) + md5hex(the type's members concatenated as sent)).
  static std::string expectedSign(const std::string& type, const Json::Value& data, const std::string& secret);
  // A price as the signature writes it: "%#.16g", zeros after the last significant decimal digit removed.
  static std::string priceText(double price);
};

}  // namespace devserver::platform
