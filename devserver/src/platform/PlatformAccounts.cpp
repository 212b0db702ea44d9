/*
 * Keeps accounts and sessions in memory, in two maps keyed by uin. Accounts come from a
 * registration with a password or from the first use of a device identity, and both draw on one
 * counter, so their uins cannot collide. Opening a session issues a token that later lookups must
 * present with the uin. Other searches walk the accounts in text order of uin and return the first
 * match.
 */
#include "devserver/src/platform/PlatformAccounts.h"

#include "devserver/src/crypto/Digest.h"

namespace devserver::platform {

// Identifiers are stored without a check that they are free; taken answers that beforehand.
PlatformAccount& PlatformAccounts::create(const std::string& account, const std::string& email,
                                          const std::string& phone, const std::string& password) {
  std::string uin = std::to_string(_nextUin++);
  PlatformAccount& a = _accounts[uin];
  a.uin = uin;
  a.account = account;
  a.email = email;
  a.phone = phone;
  setPassword(a, password);
  return a;
}

// An empty identity matches no account, so each such call makes a new one.
PlatformAccount& PlatformAccounts::forIdentity(const std::string& identity) {
  for (auto& [uin, a] : _accounts)
    if (!a.device.empty() && a.device == identity) return a;
  std::string uin = std::to_string(_nextUin++);
  PlatformAccount& a = _accounts[uin];
  a.uin = uin;
  a.device = identity;
  return a;
}

PlatformAccount* PlatformAccounts::find(const std::string& account, const std::string& email,
                                        const std::string& phone) {
  for (auto& [uin, a] : _accounts) {
    // One matching identifier is enough. The empty tests keep a blank e-mail in the request from
    // matching accounts that have none.
    if ((!account.empty() && a.account == account) || (!email.empty() && a.email == email) ||
        (!phone.empty() && a.phone == phone))
      return &a;
  }
  return nullptr;
}

PlatformAccount* PlatformAccounts::findUnbound(const std::string& name) {
  if (name.empty()) return nullptr;
  for (auto& [uin, a] : _accounts)
    if (a.email.empty() && a.account == name) return &a;
  return nullptr;
}

PlatformAccount* PlatformAccounts::byUin(const std::string& uin) {
  auto it = _accounts.find(uin);
  return it == _accounts.end() ? nullptr : &it->second;
}

bool PlatformAccounts::taken(const std::string& identifier, const std::string& except) const {
  if (identifier.empty()) return false;
  // An identifier is compared with all three fields, so a login name equal to another account's
  // phone is taken. The default empty `except` excludes nobody.
  for (const auto& [uin, a] : _accounts)
    if (uin != except && (a.account == identifier || a.email == identifier || a.phone == identifier)) return true;
  return false;
}

void PlatformAccounts::setPassword(PlatformAccount& account, const std::string& password) {
  // Salt and hash must change together, as the check hashes with the stored salt. Open sessions
  // are not touched.
  account.salt = crypto::Digest::randomHex(16);
  account.passwordHash = crypto::Digest::passwordHash(password, account.salt);
}

bool PlatformAccounts::checkPassword(const PlatformAccount& account, const std::string& password) const {
  // Accounts made from an identity have no hash, so every password fails for them, an empty one
  // included.
  if (account.passwordHash.empty()) return false;
  return crypto::Digest::sameText(crypto::Digest::passwordHash(password, account.salt), account.passwordHash);
}

PlatformSession& PlatformAccounts::open(const PlatformAccount& account, crypto::RsaKey clientKey) {
  // The entry is reused, so pointers to an earlier session of this account now see the new token
  // and secret.
  PlatformSession& s = _sessions[account.uin];
  s.uin = account.uin;
  s.token = crypto::Digest::randomHex(16);
  s.secret = crypto::Digest::randomHex(16);
  s.clientKey = std::move(clientKey);
  return s;
}

const PlatformSession* PlatformAccounts::session(const std::string& uin, const std::string& token) const {
  auto it = _sessions.find(uin);
  if (it == _sessions.end() || token.empty() || !crypto::Digest::sameText(it->second.token, token)) return nullptr;
  return &it->second;
}

}  // namespace devserver::platform
