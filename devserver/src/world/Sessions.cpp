/*
 * Holds the zone sessions by id. open keeps to one session per account, and use and peek apply the
 * idle limit when an id is looked up, so an expired session can stay in the map until then.
 */
#include "devserver/src/world/Sessions.h"

#include "devserver/src/crypto/Digest.h"

namespace devserver::world {

namespace {

constexpr std::size_t kSecretBytes = 16;  // 128 bits

}  // namespace

ZoneSession& Sessions::open(AccountId account, std::int64_t role, int zone, std::int64_t nowMs,
                            std::int64_t* replacedRole) {
  for (auto it = _byId.begin(); it != _byId.end();) {
    if (it->second.account == account) {
      // Left untouched when the account had no session, so the caller sets a starting value.
      if (replacedRole) *replacedRole = it->second.role;
      it = _byId.erase(it);
    } else {
      ++it;
    }
  }
  ZoneSession s;
  s.id = crypto::Digest::randomHex(kSecretBytes);
  s.token = crypto::Digest::randomHex(kSecretBytes);
  s.account = account;
  s.role = role;
  s.zone = zone;
  s.lastUsedMs = nowMs;
  // The reference stays valid until this session is erased, as std::map does not move its entries.
  return _byId[s.id] = s;
}

ZoneSession* Sessions::use(const std::string& id, std::int64_t nowMs) {
  auto it = _byId.find(id);
  if (it == _byId.end()) return nullptr;
  // A session idle for exactly _idleMs is still live, here and in peek.
  if (nowMs - it->second.lastUsedMs > _idleMs) {
    _byId.erase(it);
    return nullptr;
  }
  it->second.lastUsedMs = nowMs;
  return &it->second;
}

const ZoneSession* Sessions::peek(const std::string& id, std::int64_t nowMs) const {
  auto it = _byId.find(id);
  return it != _byId.end() && nowMs - it->second.lastUsedMs <= _idleMs ? &it->second : nullptr;
}

void Sessions::expireRole(std::int64_t role) {
  for (auto it = _byId.begin(); it != _byId.end();) {
    it = it->second.role == role ? _byId.erase(it) : std::next(it);
  }
}

}  // namespace devserver::world
