/*
 * Keeps the follows, messages and daily friend fights between the roles of a world. Friendship is
 * not stored as such: it holds while each role has the other in its follows, and rows, search and
 * fights work it out through mutual. Construction creates the configured roles and then finds the
 * highest message number in use, from which deliver counts on. Changes to follows raise the
 * version of both roles and mark both dirty. A fight first renews the day's allowance if needed
 * and spends from it only once its script exists.
 */
#include "devserver/src/rules/SocialRules.h"

#include "devserver/src/rules/RoleFights.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/world/ZoneAccounts.h"

#include <algorithm>
#include <stdexcept>

namespace devserver::rules {

namespace {

constexpr int kDefaultFightsPerDay = 5;
constexpr int kMutual = 3;
// Set when just one of the two follows the other, whichever it is. Search replaces it with its own
// status, where a follow from the other side alone counts as none.
constexpr int kOneSided = 2;
constexpr int kFollowedBySelf = 1;
constexpr int kNone = 0;

std::runtime_error bad(const std::string& what) { return std::runtime_error("rules/social.json: " + what); }

std::int64_t int64Of(const Json::Value& v, std::int64_t fallback = 0) { return v.isInt64() ? v.asInt64() : fallback; }

// The sum of the fight values of the heroes on main sites.
std::int64_t sitedPower(const PlayerState& p) {
  std::int64_t power = 0;
  auto cards = p.keyed.find("card");
  if (cards == p.keyed.end()) return power;
  for (const auto& [uid, card] : cards->second) {
    const int site = TableRows::intOf(card, "fightPos", 0);
    // A card without "fightPos" reads as 0 and is left out, as is one placed beyond site 6.
    if (site >= 1 && site <= 6) power += TableRows::intOf(card, "fightValue", 0);
  }
  return power;
}

}  // namespace

SocialRules::SocialRules(World& world) : _world(world) {
  seedRoles();
  for (std::int64_t id : _world.roles()) {
    const PlayerState* p = _world.player(id);
    if (!p) continue;
    // The stored last number counts as well as the inbox, since acknowledged messages are erased
    // from it. If 7 was acknowledged and 5 remains, the next message must be 8 and not 6.
    _lastMessageId = std::max(_lastMessageId, p->social.lastMessageId);
    for (const Json::Value& m : p->social.inbox) _lastMessageId = std::max(_lastMessageId, int64Of(m["message_id"]));
  }
}

// No "roles" entry means nothing to create, while a malformed one throws and so stops the
// construction.
void SocialRules::seedRoles() {
  const Json::Value& roles = rules()["roles"];
  if (roles.isNull()) return;
  if (!roles.isArray()) throw bad("\"roles\" is not an array");
  for (const Json::Value& entry : roles) {
    if (!entry.isObject() || !entry["roleId"].isInt64() || !entry["player"].isString())
      throw bad("a role has no integer \"roleId\" and text \"player\"");
    const std::int64_t id = entry["roleId"].asInt64();
    if (_world.player(id)) continue;  // kept from an earlier run
    bool fromTemplate = false;
    const int zone = entry["zone"].isInt() ? entry["zone"].asInt() : 1;
    // The flag coming back true means the named player file was not found, which is reported as an
    // error in the rules.
    _world.createRole(id, zone, entry["player"].asString(), &fromTemplate);
    if (fromTemplate)
      throw bad("role " + std::to_string(id) + " names no player file \"" + entry["player"].asString() + "\"");
    PlayerState& made = *_world.player(id);
    made.social.loginMs = _world.nowMs();
    // Makes prepare return at once for these roles, so they start no links themselves, though
    // another role's link may still name them.
    made.social.seeded = true;
  }
}

void SocialRules::prepare(PlayerState& role) {
  if (role.social.seeded) return;
  // Set before the account is looked at, so the links are tried once per role; a role without an
  // account, a seed or any links is not tried again later.
  role.social.seeded = true;
  touch(role);
  auto owner = _world.accounts().ownerOf(role.roleId());
  const world::ZoneAccount* account = owner ? _world.accounts().byId(owner->first) : nullptr;
  const Json::Value& links = rules()["links"];
  if (!account || account->seed.empty() || !links.isArray()) return;
  const std::int64_t now = _world.nowMs();
  for (const Json::Value& link : links) {
    if (!link.isObject() || link["seed"].asString() != account->seed) continue;
    PlayerState* other = _world.player(int64Of(link["role"]));
    if (!other || other == &role) continue;
    if (link["friends"].isBool() && link["friends"].asBool()) {
      // emplace keeps a follow that already exists together with its earlier date.
      role.follows.emplace(other->roleId(), now);
      other->follows.emplace(role.roleId(), now);
    } else if (link["request"].isBool() && link["request"].asBool() &&
               other->follows.emplace(role.roleId(), now).second) {
      // Reached only when the other role's follow is new, so one that was there before brings no
      // second request. The follow is in place before the message is built, because the message
      // contains a row showing the relation.
      deliver(role, *other, kRequest, "");
    }
    const Json::Value& texts = link["messages"];
    if (texts.isArray())
      for (const Json::Value& text : texts)
        if (text.isString()) deliver(role, *other, kText, text.asString());
    ++other->social.version;
    touch(*other);
  }
  // Raised once after all the links, while each linked role was raised inside the loop.
  ++role.social.version;
}

bool SocialRules::mutual(const PlayerState& a, std::int64_t b) {
  const PlayerState* them = _world.player(b);
  return them && follows(a, b) && follows(*them, a.roleId());
}

// Describes the other role from self's point of view. A role the world does not know still gets a
// row, with an empty name and zeros.
Json::Value SocialRules::playerRow(const PlayerState& self, std::int64_t other) {
  const PlayerState* them = _world.player(other);
  Json::Value row(Json::objectValue);
  row["player_id"] = Json::Int64(other);
  const bool theyFollow = them && follows(*them, self.roleId());
  row["status"] = mutual(self, other) ? kMutual : (follows(self, other) || theyFollow ? kOneSided : kNone);
  auto since = self.follows.find(other);
  // The date is the later of the two follows: self at 1000 and the other at 1500 give 1500, the
  // moment the relation became mutual. With no follow either way it stays 0.
  std::int64_t mdate = since != self.follows.end() ? since->second : 0;
  if (theyFollow) mdate = std::max(mdate, them->follows.at(self.roleId()));
  row["mdate"] = Json::Int64(mdate);
  row["name"] = them ? TableRows::textOf(them->role, "roleName") : std::string();
  row["level"] = them ? Json::Int64(them->roleInt("level")) : Json::Int64(0);
  row["vip_level"] = them ? Json::Int64(them->roleInt("vipLevel")) : Json::Int64(0);
  row["login_date"] = Json::Int64(them ? them->social.loginMs : 0);
  auto fought = self.social.fightDays.find(other);
  row["fight_day"] = Json::Int64(fought != self.social.fightDays.end() ? fought->second : 0);
  return row;
}

Json::Value SocialRules::relationRows(const PlayerState& self) {
  Json::Value rows(Json::arrayValue);
  // Lists only the roles self follows; a role that merely follows self is left out, as is one that
  // no longer exists.
  for (const auto& [other, since] : self.follows)
    if (_world.player(other)) rows.append(playerRow(self, other));
  return rows;
}

int SocialRules::fightsLeft(PlayerState& role) {
  // The allowance is renewed on the first call of a new day and not by a timer, so fightsLeft must
  // be called before the stored number is read or reduced.
  if (role.social.fightsDay != dailyValue()) {
    role.social.fightsDay = dailyValue();
    role.social.fightsLeft = TableRows::intOf(rules(), "fightsPerDay", kDefaultFightsPerDay);
    touch(role);
  }
  return role.social.fightsLeft;
}

Json::Value SocialRules::deliver(PlayerState& to, const PlayerState& from, int type, const std::string& text) {
  Json::Value m(Json::objectValue);
  // One counter serves the whole world, so numbers rise across all inboxes and a single inbox may
  // show gaps.
  m["message_id"] = Json::Int64(++_lastMessageId);
  m["type"] = type;
  // The sender's row is built from the recipient's side, with the relation as it is now; follows
  // changed later do not alter a message already delivered.
  m["from"] = playerRow(to, from.roleId());
  m["from_id"] = Json::Int64(from.roleId());
  m["text"] = text;
  m["message_date"] = Json::Int64(_world.nowMs());
  to.social.inbox.push_back(m);
  to.social.lastMessageId = _lastMessageId;
  touch(to);
  return m;
}

void SocialRules::acknowledge(PlayerState& role, const Json::Value& ids) {
  if (!ids.isArray()) return;
  auto& inbox = role.social.inbox;
  const std::size_t before = inbox.size();
  for (const Json::Value& id : ids) {
    // An entry that is not an integer is skipped and the remaining ids are still handled.
    if (!id.isInt64()) continue;
    inbox.erase(std::remove_if(inbox.begin(), inbox.end(),
                               [&](const Json::Value& m) { return m["message_id"].asInt64() == id.asInt64(); }),
                inbox.end());
  }
  // Comparing sizes avoids marking the role dirty when no id matched.
  if (inbox.size() != before) touch(role);
}

bool SocialRules::follow(PlayerState& self, PlayerState& target) {
  // Following again returns false and leaves the first date and both versions as they were.
  if (!self.follows.emplace(target.roleId(), _world.nowMs()).second) return false;
  ++self.social.version;
  ++target.social.version;
  touch(self);
  touch(target);
  return true;
}

bool SocialRules::unfollow(PlayerState& self, PlayerState& other) {
  // Ends the relation from both sides. The sum makes both erasures run; with a logical "or" the
  // second would be skipped whenever the first succeeded, leaving the other role's follow behind.
  const bool had = self.follows.erase(other.roleId()) + other.follows.erase(self.roleId()) > 0;
  self.social.fightDays.erase(other.roleId());
  other.social.fightDays.erase(self.roleId());
  if (!had) return false;
  ++self.social.version;
  ++other.social.version;
  touch(self);
  touch(other);
  return true;
}

// Turns down a follower: the requester's pending requests leave the inbox and their follow is
// erased, but self's own follow of them, if there is one, stays.
bool SocialRules::unfan(PlayerState& self, PlayerState& requester) {
  auto& inbox = self.social.inbox;
  inbox.erase(std::remove_if(inbox.begin(), inbox.end(),
                             [&](const Json::Value& m) {
                               return m["type"].asInt() == kRequest && m["from_id"].asInt64() == requester.roleId();
                             }),
              inbox.end());
  if (!requester.follows.erase(self.roleId())) return false;
  ++self.social.version;
  ++requester.social.version;
  touch(self);
  touch(requester);
  return true;
}

std::optional<Json::Value> SocialRules::fight(PlayerState& self, PlayerState& friendRole, int* code, std::string* why) {
  *code = 0;
  if (!mutual(self, friendRole.roleId())) {
    *code = kNotFriends;
    return std::nullopt;
  }
  // The last fight day is kept per friend, so each friend can be fought once a day, within the
  // overall daily allowance checked next.
  auto fought = self.social.fightDays.find(friendRole.roleId());
  if (fought != self.social.fightDays.end() && fought->second == dailyValue()) {
    *code = kFoughtToday;
    return std::nullopt;
  }
  if (fightsLeft(self) <= 0) {
    *code = kNoFightsLeft;
    return std::nullopt;
  }
  RoleFights::Fight f;
  f.farRole = &friendRole;
  // The outcome is settled here by comparing total power, and a tie goes to self.
  f.won = sitedPower(self) >= sitedPower(friendRole);
  f.reason = TableRows::intOf(rules(), "fightReason", 0);
  f.opponentName = TableRows::textOf(friendRole.role, "roleName");
  f.opponentLevel = static_cast<int>(friendRole.roleInt("level"));
  auto script = RoleFights::script(_world, self, f, why);
  if (!script) {
    *code = kBadRequest;
    return std::nullopt;
  }
  // Spent only after the script was made, so a failed script costs neither a fight nor the
  // friend's turn for today.
  --self.social.fightsLeft;
  self.social.fightDays[friendRole.roleId()] = dailyValue();
  touch(self);
  return script;
}

Json::Value SocialRules::search(const PlayerState& self, const Search& query) {
  Json::Value rows(Json::arrayValue);
  int skipped = 0;
  for (std::int64_t id : _world.roles()) {
    const PlayerState* p = _world.player(id);
    if (!p || p == &self || p->zone != self.zone) continue;
    if (query.level && p->roleInt("level") != *query.level) continue;
    // rfind from position 0 can match only at the start, so this is a prefix test: "An" finds
    // "Anna" but not "Joanna".
    if (query.name && TableRows::textOf(p->role, "roleName").rfind(*query.name, 0) != 0) continue;
    // Counts only roles that passed the filters: with offset 2 the first two matches are skipped
    // and the third becomes the first row.
    if (skipped++ < query.offset) continue;
    // Checked before a row is added, so a count of 0 or less gives an empty list.
    if (static_cast<int>(rows.size()) >= query.count) break;
    Json::Value row = playerRow(self, id);
    row["status"] = mutual(self, id) ? kMutual : (follows(self, id) ? kFollowedBySelf : kNone);
    rows.append(row);
  }
  return rows;
}

// Marks one role only; a method that changes two has to call it for each.
void SocialRules::touch(PlayerState& role) { _world.markDirty(role.roleId()); }

}  // namespace devserver::rules
