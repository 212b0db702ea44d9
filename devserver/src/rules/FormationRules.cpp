/*
 * Checks a whole requested line-up and then moves the role's hero cards to match it. One pass over
 * the 13 entries maps each uid to its site and adds up heads and command on the main sites; the
 * totals are then held against the limits. Every refusal returns before the first upsert, so a
 * rejected request leaves all cards where they were. The last pass uses the same uid map to find
 * each hero's new site.
 */
#include "devserver/src/rules/FormationRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/RoleFights.h"
#include "devserver/src/rules/TableRows.h"

#include <map>
#include <set>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNotOwned = 4;
constexpr int kTwice = 10;
constexpr int kTypeTwice = 11;
constexpr int kTooMany = 12;
constexpr int kSiteClosed = 13;
constexpr int kNoControl = 14;
constexpr int kMainSites = 6;
constexpr int kFirstAuxSite = 21;
constexpr int kDefaultCardNumber = 5;

// Hero ids are the six-digit ones starting with 5: 512345 / 100000 is 5. A card without a cardId
// reads as 0 and is no hero.
bool isHero(const Json::Value& card) { return TableRows::intOf(card, "cardId", 0) / 100000 == 5; }

// Entries 0 and 5 give sites 1 and 6; entries 6 and 12 give 21 and 27.
int siteOfEntry(int entry) { return entry < kMainSites ? entry + 1 : kFirstAuxSite + entry - kMainSites; }

}  // namespace

ServletReply FormationRules::change(ServletCall& call) {
  const Json::Value& formation = call.data()["formation"];
  if (!formation.isArray() || formation.size() != kEntries)
    return ServletReply::error(kBadRequest, "formation needs 13 entries");
  World& world = call.world();
  Delta& delta = call.delta();
  auto& cards = delta.state().keyed["card"];
  const int level = int(delta.state().roleInt("level"));

  // Serves twice: a failed insert reveals a repeated uid, and the final pass looks up each card's
  // site here.
  std::map<std::int64_t, int> sites;  // uid → site
  std::set<int> types;
  int mainCount = 0;
  int control = 0;
  for (Json::Value::ArrayIndex i = 0; i < formation.size(); ++i) {
    const Json::Value& entry = formation[i];
    if (!entry.isInt64()) return ServletReply::error(kBadRequest, "formation entries are uids");
    const std::int64_t uid = entry.asInt64();
    // Empty sites are skipped before the duplicate check, so many zeros are fine.
    if (uid == 0) continue;
    auto card = cards.find(uid);
    if (card == cards.end() || !isHero(card->second)) return ServletReply::error(kNotOwned, "no such hero");
    const int site = siteOfEntry(int(i));
    if (!sites.emplace(uid, site).second) return ServletReply::error(kTwice, "a hero stands on two sites");
    const int proto = TableRows::intOf(card->second, "cardId", 0);
    // Dropping the last two digits gives the kind: 500101 and 500102 both become 5001, so they may
    // not stand together, not even with one on a main site and one on a support site.
    if (!types.insert(proto / 100).second) return ServletReply::error(kTypeTwice, "two heroes of one kind");
    // Only main sites count towards the head count and the command used; support sites go on to
    // the opening check instead.
    if (site <= kMainSites) {
      ++mainCount;
      const Json::Value* row = TableRows::find(world.table("card.json"), proto);
      control += row ? TableRows::intOf(*row, "control", 0) : 0;
      continue;
    }
    // A support site without a row stays closed; one whose "openlv" equals the role's level is
    // open.
    const Json::Value* assist = TableRows::find(world.table("assist.json"), site);
    if (!assist || TableRows::intOf(*assist, "openlv", 0) > level)
      return ServletReply::error(kSiteClosed, "that support site is not open yet");
  }
  // A role with nobody on a main site could neither fight nor be fought.
  if (mainCount == 0) return ServletReply::error(RoleFights::kNoLineup, RoleFights::kNoLineupText);
  const Json::Value* roleRow = TableRows::find(world.table("role_exp.json"), level);
  // The default of 5 applies only when the level has no row at all.
  const int cardNumber = roleRow ? TableRows::intOf(*roleRow, "cardnumber", 0) : kDefaultCardNumber;
  if (mainCount > cardNumber) return ServletReply::error(kTooMany, "too many heroes in the lineup");
  const Json::Value* vip =
      TableRows::find(world.table("viprole.json"), int(delta.state().roleInt("vipLevel")), "viplevel");
  // The limit is a sum: 30 own, 5 extra and 10 from the VIP row allow 45, so a line-up needing 45
  // passes and one needing 46 is refused.
  const std::int64_t limit = delta.state().roleInt("control") + delta.state().roleInt("extControl") +
                             (vip ? TableRows::intOf(*vip, "control", 0) : 0);
  if (control > limit) return ServletReply::error(kNoControl, "not enough command for this lineup");

  // Changed cards are copied out first, so that no upsert writes to the card map while it is being
  // walked.
  std::vector<Json::Value> changed;
  for (const auto& [uid, card] : cards) {
    if (!isHero(card)) continue;
    auto placed = sites.find(uid);
    // A hero the request does not name gets site 0 and so leaves the formation.
    const int site = placed == sites.end() ? 0 : placed->second;
    // Cards already on their site are left out, which keeps the delta to real moves.
    if (TableRows::intOf(card, "fightPos", 0) == site) continue;
    Json::Value moved = card;
    moved["fightPos"] = site;
    changed.push_back(moved);
  }
  for (const Json::Value& card : changed) delta.upsert("card", card);
  return ServletReply::ok();
}

}  // namespace devserver::rules
