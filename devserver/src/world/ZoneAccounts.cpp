/*
 * Holds accounts and their roles in memory, finds them for callers and converts them to and from
 * JSON. New ids come from two counters, which restore() lifts above the stored ids. Stored
 * accounts need to be restored before seed() runs, because seed() skips only those channel uids it
 * already finds. Accounts are searched one by one, while a role is looked up in a map by account
 * and zone.
 */
#include "devserver/src/world/ZoneAccounts.h"

#include "devserver/src/crypto/Digest.h"

#include <algorithm>
#include <stdexcept>

namespace devserver::world {

namespace {

constexpr std::size_t kSaltBytes = 8;

[[noreturn]] void bad(const std::string& file, const std::string& what) {
  throw std::runtime_error(file + ": " + what);
}

// With required false, a missing or null member gives an empty text; a member of another type
// throws either way.
std::string text(const Json::Value& object, const char* key, const std::string& file, bool required) {
  const Json::Value& v = object[key];
  if (v.isString()) return v.asString();
  if (!v.isNull() || required) bad(file, std::string("\"") + key + "\" is not text");
  return {};
}

// A missing list comes back as a null value, over which the callers' loops run zero times.
const Json::Value& list(const Json::Value& object, const char* key, const std::string& file) {
  const Json::Value& v = object[key];
  if (!v.isNull() && !v.isArray()) bad(file, std::string("\"") + key + "\" is not an array");
  return v;
}

}  // namespace

// Adds to what is already held without clearing it, so it expects an object with no accounts yet.
void ZoneAccounts::restore(const Json::Value& stored) {
  const std::string file = "state accounts.json";
  if (!stored.isObject()) bad(file, "not an object");
  for (const auto& a : list(stored, "accounts", file)) {
    if (!a.isObject() || !a["id"].isInt64() || !a["platform"].isBool()) bad(file, "an account lacks its id");
    ZoneAccount account;
    account.id = a["id"].asInt64();
    account.platform = a["platform"].asBool();
    account.uid = text(a, "uid", file, true);
    account.salt = text(a, "salt", file, false);
    account.tokenHash = text(a, "tokenHash", file, false);
    account.seed = text(a, "seed", file, false);
    _accounts.push_back(account);
    // Holds for ids in any order: stored ids 8 and 3 both leave the next id at 9.
    _nextAccount = std::max(_nextAccount, account.id + 1);
  }
  for (const auto& r : list(stored, "roles", file)) {
    if (!r.isObject() || !r["account"].isInt64() || !r["zone"].isInt() || !r["role"].isInt64()) {
      bad(file, "a role entry is incomplete");
    }
    // One role per account and zone: a repeated pair overwrites the earlier one, though both role
    // ids still push the counter up.
    _roles[{r["account"].asInt64(), r["zone"].asInt()}] = r["role"].asInt64();
    _nextRole = std::max(_nextRole, r["role"].asInt64() + 1);
  }
}

// The two counters are not written; restore() works them out again from the highest ids. The seeds
// of platform e-mails are not written either and come from seed().
Json::Value ZoneAccounts::toJson() const {
  Json::Value out(Json::objectValue);
  out["accounts"] = Json::Value(Json::arrayValue);
  for (const auto& account : _accounts) {
    Json::Value a(Json::objectValue);
    a["id"] = Json::Int64(account.id);
    a["platform"] = account.platform;
    a["uid"] = account.uid;
    a["salt"] = account.salt;
    a["tokenHash"] = account.tokenHash;
    a["seed"] = account.seed;
    out["accounts"].append(a);
  }
  out["roles"] = Json::Value(Json::arrayValue);
  for (const auto& [key, role] : _roles) {
    Json::Value r(Json::objectValue);
    r["account"] = Json::Int64(key.first);
    r["zone"] = key.second;
    r["role"] = Json::Int64(role);
    out["roles"].append(r);
  }
  return out;
}

void ZoneAccounts::seed(const Json::Value& accounts) {
  const std::string file = "accounts.json";
  if (!accounts.isObject()) bad(file, "not an object");
  for (const auto& a : list(accounts, "channel", file)) {
    if (!a.isObject()) bad(file, "a channel account is not an object");
    std::string uid = text(a, "uid", file, true);
    std::string token = text(a, "token", file, true);
    if (uid.empty() || token.empty()) bad(file, "a channel account has an empty uid or token");
    // A known account keeps its stored token hash and seed, so a changed token in accounts.json
    // has no effect on it.
    if (!channel(uid)) addChannel(uid, token, text(a, "player", file, false));
  }
  for (const auto& a : list(accounts, "platform", file)) {
    if (!a.isObject()) bad(file, "a platform account is not an object");
    std::string email = text(a, "email", file, true);
    // The result is dropped on purpose: the call only makes a password that is not text throw.
    text(a, "password", file, false);
    // Platform accounts are not created here; platform() looks the seed up when the uin first
    // appears.
    _platformSeedByEmail[email] = text(a, "player", file, false);
    _platformSeeds.push_back(a);
  }
}

// Platform accounts keep their uin in the same field, so the flag must be tested too or a uin
// equal to a channel uid would match.
ZoneAccount* ZoneAccounts::channel(const std::string& uid) {
  auto it = std::find_if(_accounts.begin(), _accounts.end(),
                         [&](const ZoneAccount& a) { return !a.platform && a.uid == uid; });
  return it == _accounts.end() ? nullptr : &*it;
}

// Hashes the offered token with the account's own salt and compares the hashes. Platform accounts
// and accounts without a stored hash are refused for any token.
bool ZoneAccounts::tokenMatches(const ZoneAccount& account, const std::string& token) {
  return !account.platform && !account.tokenHash.empty() &&
         crypto::Digest::sameText(account.tokenHash, crypto::Digest::passwordHash(token, account.salt));
}

// Does not look for an existing uid; call channel() first, as seed() does, or a second account
// with the same uid is added.
ZoneAccount& ZoneAccounts::addChannel(const std::string& uid, const std::string& token, const std::string& seed) {
  ZoneAccount account;
  account.uid = uid;
  account.salt = crypto::Digest::randomHex(kSaltBytes);
  account.tokenHash = crypto::Digest::passwordHash(token, account.salt);
  account.seed = seed;
  return add(account);
}

ZoneAccount& ZoneAccounts::platform(const std::string& uin, const std::string& email) {
  auto it = std::find_if(_accounts.begin(), _accounts.end(),
                         [&](const ZoneAccount& a) { return a.platform && a.uid == uin; });
  // The e-mail matters only at creation; for a known uin it is ignored.
  if (it != _accounts.end()) return *it;
  ZoneAccount account;
  account.platform = true;
  account.uid = uin;
  auto seed = _platformSeedByEmail.find(email);
  if (!email.empty() && seed != _platformSeedByEmail.end()) account.seed = seed->second;
  return add(account);
}

const ZoneAccount* ZoneAccounts::byId(AccountId id) const {
  auto it = std::find_if(_accounts.begin(), _accounts.end(), [&](const ZoneAccount& a) { return a.id == id; });
  return it == _accounts.end() ? nullptr : &*it;
}

// Sets the id on its own copy and returns the stored element, so changes made through the
// reference are kept.
ZoneAccount& ZoneAccounts::add(ZoneAccount account) {
  account.id = _nextAccount++;
  _accounts.push_back(account);
  return _accounts.back();
}

std::optional<std::int64_t> ZoneAccounts::roleOf(AccountId account, int zone) const {
  auto it = _roles.find({account, zone});
  if (it == _roles.end()) return std::nullopt;
  return it->second;
}

// Replaces an existing role of the pair, so callers ask roleOf() first. The counter is shared by
// all zones.
std::int64_t ZoneAccounts::addRole(AccountId account, int zone) {
  std::int64_t role = _nextRole++;
  _roles[{account, zone}] = role;
  return role;
}

// The map is keyed by account and zone, so finding a role means scanning its values.
std::optional<std::pair<AccountId, int>> ZoneAccounts::ownerOf(std::int64_t role) const {
  for (const auto& [key, r] : _roles) {
    if (r == role) return key;
  }
  return std::nullopt;
}

}  // namespace devserver::world
