/*
 * Turns a channel uid or a platform uin, with its token, into a session in one zone. check()
 * validates the fields and decides whether the login may go on, without making an account;
 * platLogin() then creates what is missing, in the order account, role, player state, and opens
 * the session whose id and token the reply carries. The session check itself does no lookup: it
 * runs on a session already resolved for the call and asks for the full role in the reply.
 */
#include "devserver/src/zone/LoginHandlers.h"

#include "devserver/Server.h"
#include "devserver/World.h"
#include "devserver/src/world/ServerConfig.h"
#include "devserver/src/world/Sessions.h"
#include "devserver/src/world/ZoneAccounts.h"
#include "devserver/src/zone/ZoneService.h"

namespace devserver::zone {

namespace {

constexpr int kBadRequest = 1;
constexpr int kLocked = 6;
constexpr int kRefused = 11;
constexpr int kNewRole = 16;
constexpr int kCloseReplaced = 1000;
constexpr std::size_t kMaxCredential = 256;

// Who is logging in, checked but not yet made.
struct Credentials {
  bool platform = false;
  std::string uid;  // channel uid or platform uin
  std::string token;
  std::string email;                    // platform accounts
  world::ZoneAccount* known = nullptr;  // a channel account that exists already
};

// Refusal code, or 0 with `out` filled.
int check(ServletCall& call, Credentials* out) {
  World& world = call.world();
  std::string uid = call.field("uid").value_or("");
  std::string uin = call.field("uin").value_or("");
  out->token = call.field("token").value_or("");
  // Exactly one of uid and uin must be given: the two empty() results are equal when both or
  // neither are, and either case is a bad request.
  if (out->token.empty() || (uid.empty() == uin.empty()) || out->token.size() > kMaxCredential ||
      uid.size() > kMaxCredential || uin.size() > kMaxCredential) {
    return kBadRequest;
  }
  if (!uid.empty()) {
    out->uid = uid;
    out->known = world.accounts().channel(uid);
    if (out->known) return world::ZoneAccounts::tokenMatches(*out->known, out->token) ? 0 : kRefused;
    // An unknown uid passes here with known still null, which makes platLogin() add the account
    // with the token offered now.
    return world.config().autoCreateChannelAccounts ? 0 : kRefused;
  }
  out->platform = true;
  out->uid = uin;
  const auto& platformCheck = world.platformSessionCheck();
  auto email = platformCheck ? platformCheck(uin, out->token) : std::nullopt;
  if (!email) return kRefused;
  out->email = *email;
  return 0;
}

}  // namespace

ServletReply LoginHandlers::platLogin(ZoneService& service, ServletCall& call) {
  World& world = call.world();
  Zone& zone = world.zone(call.zone());
  Credentials who;
  if (int refused = check(call, &who))
    return ServletReply::error(refused, refused == kBadRequest ? "bad login" : "login refused");
  // Tested before an account or role is added, so a login turned away for maintenance creates
  // neither.
  if (zone.maintenance) return ServletReply::error(kLocked, "zone in maintenance");

  world::ZoneAccounts& accounts = world.accounts();
  world::ZoneAccount& account = who.platform ? accounts.platform(who.uid, who.email)
                                : who.known  ? *who.known
                                             : accounts.addChannel(who.uid, who.token, "");
  auto role = accounts.roleOf(account.id, zone.id);
  if (!role) role = accounts.addRole(account.id, zone.id);
  world.markAccountsDirty();
  bool created = false;
  // A role id and its player state are separate records, so an old role id may still need a state
  // made.
  if (!world.player(*role)) world.createRole(*role, zone.id, account.seed, &created);

  std::int64_t replaced = 0;
  world::ZoneSession& session = world.sessions().open(account.id, *role, zone.id, world.nowMs(), &replaced);
  if (replaced) service.server().closeSocket(replaced, kCloseReplaced);

  const Switches& switches = world.switches();
  Json::Value m(Json::objectValue);
  m["channel_token"] = who.token;
  m["channel_userid"] = who.uid;
  m["userId"] = Json::Int64(*role);
  m["token"] = session.token;
  m["gsessionId"] = session.id;
  m["routing"] = switches.loginRouting.empty() ? service.zoneAddress(zone) : switches.loginRouting;
  // Runs after the members are set, so a switch can drop any of them, the session id included.
  for (const auto& omitted : switches.loginOmits) m.removeMember(omitted);
  ServletReply reply = ServletReply::ok(m);
  if (created) reply.code = kNewRole;
  return reply;
}

ServletReply LoginHandlers::checkLogin(ServletCall& call) {
  call.delta().fullRole();
  return ServletReply::ok();
}

}  // namespace devserver::zone
