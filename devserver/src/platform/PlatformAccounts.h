#pragma once

#include "devserver/src/crypto/RsaKey.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace devserver::platform {

// A platform account; the password only as a salted hash.
struct PlatformAccount {
  std::string uin;  // decimal text
  std::string account, email, phone;
  std::string salt, passwordHash;
  std::string device;  // device or channel identity for accounts made without a password
};

// A platform session: what the server needs to check a signature and to seal a secret.
struct PlatformSession {
  std::string uin, token, secret;
  std::optional<crypto::RsaKey> clientKey;
};

// The accounts and sessions of the platform server.
class PlatformAccounts {
 public:
  // A new account with a password; uin numbers count up from 10001.
  PlatformAccount& create(const std::string& account, const std::string& email, const std::string& phone,
                          const std::string& password);
  // The account of a device or channel identity, made on first use.
  PlatformAccount& forIdentity(const std::string& identity);
  // The account any of whose non-empty identifiers equals the given one.
  PlatformAccount* find(const std::string& account, const std::string& email, const std::string& phone);
  // The account without an e-mail address whose login name this is.
  PlatformAccount* findUnbound(const std::string& name);
  PlatformAccount* byUin(const std::string& uin);
  // True when some other account than `except` uses the identifier.
  bool taken(const std::string& identifier, const std::string& except = {}) const;

  void setPassword(PlatformAccount& account, const std::string& password);
  bool checkPassword(const PlatformAccount& account, const std::string& password) const;

  // A new session for the account (replacing its earlier one) with a fresh token and secret.
  PlatformSession& open(const PlatformAccount& account, crypto::RsaKey clientKey);
  // The live session of uin and token.
  const PlatformSession* session(const std::string& uin, const std::string& token) const;

 private:
  std::map<std::string, PlatformAccount> _accounts;  // by uin
  std::map<std::string, PlatformSession> _sessions;  // by uin
  std::int64_t _nextUin = 10001;
};

}  // namespace devserver::platform
