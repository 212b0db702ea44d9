#pragma once

#include "devserver/Types.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace devserver::world {

// A zone session: what a zone login hands out and every later request names.
struct ZoneSession {
  std::string id;     // "gsessionId": 32 hex digits
  std::string token;  // the zone token of the login reply
  AccountId account = 0;
  std::int64_t role = 0;
  int zone = 0;
  std::int64_t lastUsedMs = 0;
  std::set<std::int64_t> deliveredNotices;  // role notices sent on this session
  std::string sentGameNotices;              // the banners last sent on this session, as JSON text
};

// The live zone sessions: one per account; an idle one expires.
class Sessions {
 public:
  explicit Sessions(std::int64_t idleMs) : _idleMs(idleMs) {}

  // A new session for the account, replacing its earlier one (whose role is handed back in `replacedRole`).
  ZoneSession& open(AccountId account, std::int64_t role, int zone, std::int64_t nowMs,
                    std::int64_t* replacedRole = nullptr);
  // The live session of an id, its idle clock restarted; an expired one is dropped.
  ZoneSession* use(const std::string& id, std::int64_t nowMs);
  // The live session of an id, its clock untouched; null when there is none.
  const ZoneSession* peek(const std::string& id, std::int64_t nowMs) const;
  // Ends the sessions of a role.
  void expireRole(std::int64_t role);

 private:
  std::int64_t _idleMs;
  std::map<std::string, ZoneSession> _byId;
};

}  // namespace devserver::world
