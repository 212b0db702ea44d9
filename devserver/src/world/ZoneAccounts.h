#pragma once

#include "devserver/Types.h"

#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver::world {

// An account the zones know: a channel account (uid and token) or a platform account (uin, checked against
// the platform's sessions).
struct ZoneAccount {
  AccountId id = 0;
  bool platform = false;
  std::string uid;              // channel uid or platform uin
  std::string salt, tokenHash;  // channel accounts: the token only as a salted hash
  std::string seed;             // players/<seed>.json gives its first role; empty: the new-role template
};

// The zones' accounts and their roles (one per account and zone; role ids unique across zones).
class ZoneAccounts {
 public:
  // The stored form of restore(); throws std::runtime_error for a bad shape.
  void restore(const Json::Value& stored);
  Json::Value toJson() const;
  // Adds the accounts of accounts.json not yet known; throws std::runtime_error for a bad shape.
  void seed(const Json::Value& accounts);

  ZoneAccount* channel(const std::string& uid);
  // Whether a channel account's token is this one.
  static bool tokenMatches(const ZoneAccount& account, const std::string& token);
  ZoneAccount& addChannel(const std::string& uid, const std::string& token, const std::string& seed);
  // The platform account of a uin, made on first use with the seed of its e-mail.
  ZoneAccount& platform(const std::string& uin, const std::string& email);
  const ZoneAccount* byId(AccountId id) const;

  std::optional<std::int64_t> roleOf(AccountId account, int zone) const;
  std::int64_t addRole(AccountId account, int zone);
  // New role ids start at `next` or above (ids of stored players stay theirs).
  void reserveRoleIds(std::int64_t next) { _nextRole = std::max(_nextRole, next); }
  // The account and zone of a role.
  std::optional<std::pair<AccountId, int>> ownerOf(std::int64_t role) const;

  // Platform e-mails and the seeds and passwords accounts.json gives them, for the platform server.
  const std::vector<Json::Value>& platformSeeds() const { return _platformSeeds; }

 private:
  ZoneAccount& add(ZoneAccount account);

  std::deque<ZoneAccount> _accounts;  // a deque: references stay valid as accounts are added
  std::map<std::pair<AccountId, int>, std::int64_t> _roles;
  std::map<std::string, std::string> _platformSeedByEmail;
  std::vector<Json::Value> _platformSeeds;
  AccountId _nextAccount = 1;
  std::int64_t _nextRole = 10001;
};

}  // namespace devserver::world
