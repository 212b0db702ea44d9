#pragma once

#include <json/value.h>

#include <string>

#include "devserver/PlatformServer.h"
#include "tests/support/LoopbackServer.h"

namespace devserver_test {

// A platform client made of the openssl tool and plain HTTP: whatever it gets accepted, the server accepts
// from anything that speaks the protocol, not only from the game's own code.
class PlatformWire {
 public:
  PlatformWire();

  // Posts {"type","data"} to /json; the reply envelope (null when it is not JSON).
  Json::Value post(const std::string& type, const Json::Value& data);
  Json::Value postText(const std::string& body);

  // The client key's public body in encrypted pieces, and a text encrypted with the client's private key.
  Json::Value publicKeyPieces();
  std::string clientProtected(const std::string& text);
  std::string serverProtected(const std::string& text);
  // The Base64 secret of a log-in reply, decrypted with the client key.
  std::string openSecret(const std::string& sealed);
  // md5hex(secret + date + md5hex(fields)) by the tool.
  static std::string sign(const std::string& secret, std::int64_t date, const std::string& fields);

  // Logs in (the account is made first); the reply data.
  Json::Value login(const std::string& email, const std::string& password);

  devserver::PlatformServer platform;
  testing_support::LoopbackServer server;
  std::string clientPrivate;
  std::string clientPublic;
};

}  // namespace devserver_test
