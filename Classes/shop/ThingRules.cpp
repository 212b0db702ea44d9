/*
 * Answers whether a bar item of a given kind is shown, glows and has happened, by small checks
 * without arguments gathered in one table. ruleOf() finds the row and the caller runs its checks
 * through Rule. No result is cached here, so two calls in a row can differ when the server clock
 * passes a limit between them.
 */
#include "shop/ThingRules.h"

#include <string>

#include "base/DateTime.h"
#include "data/PayPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "modes/boss/DungeonModel.h"
#include "net/HttpHost.h"
#include "runtime/GameManager.h"
#include "shop/AbstractActivityPane.h"
#include "shop/FirstPayBonusThing.h"
#include "shop/RestoreEnergyThing.h"

namespace thing_rules {
namespace {

bool yes() { return true; }
bool no() { return false; }

// The player must exist before a rule that reads it is asked.
const User& user() { return *User::Self(); }
std::int64_t serverNow() { return HttpHost::Host()->getServerTimeSec(); }

constexpr int kMileposts = 12;
constexpr int kFirstPayOfferTypes[] = {201, 202, 203, 204};
constexpr int kMonthlyCardBonusLimit = 2;
constexpr int kTwistedFateLimit = 3;

bool milepostLeft() {
  GameManager* gm = GameManager::sharedGameManager();
  // Asks for "milepost_1" to "milepost_12" and stops at the first one reported as locked, so the
  // item leaves the bar once none of the twelve is.
  for (int n = 1; n <= kMileposts; ++n)
    if (gm->checkFunctionIsLock(("milepost_" + std::to_string(n)).c_str(), false)) return true;
  return false;
}
bool newsWebOn() { return WorldParPrototype::shared().newsweb; }
bool noFirstPayBonus() { return !FirstPayBonusThing::gotFirstPayBonus(); }
bool paidWithoutBonus() { return user().vipLevel > 0 && !FirstPayBonusThing::gotFirstPayBonus(); }
bool firstPayOfferLeft() {
  // An offer counts when the pay table has its type and the player's counter for it is 0 or less;
  // one such type is enough.
  for (int type : kFirstPayOfferTypes)
    if (PayPrototype::findByType(type) && user().getLimits(type) <= 0) return true;
  return false;
}
bool monthlyCardBonusDue() {
  return user().monthVipTime > serverNow() && user().getLimits(kMonthlyCardBonusLimit) == 0;
}
bool dailyRewardDue() { return user().level >= RoleExpPrototype::getCanRewardLevel() && user().canDailyReward(); }
bool arenaRewardDue() { return user().arenaRank > 0 && user().arenaRewardRank > 0; }
// The activity numbers differ from the kinds in the table below: kind 8 asks for activity 1, kind
// 9 for 3 and kind 10 for 2.
bool redBagOpen() { return AbstractActivityPane::activityIsOpen(1); }
bool rankCompetitionOpen() { return AbstractActivityPane::activityIsOpen(3); }
bool levelCompetitionOpen() { return AbstractActivityPane::activityIsOpen(2); }
bool bushOpen() { return AbstractActivityPane::activityIsOpen(102); }
bool achievementsLeft() { return serverNow() <= static_cast<std::int64_t>(user().limitTime); }
bool refundRunning() {
  const WorldParPrototype& w = WorldParPrototype::shared();
  DateTime now = HttpHost::Host()->getServerDateTime();
  // Both ends are exclusive: at refundReturnEnd itself the item is already off.
  return w.refundRechargeBegin < now && now < w.refundReturnEnd;
}
bool twistedFateFree() { return user().getLimits(kTwistedFateLimit) == 0; }
bool meditationOpen() { return RestoreEnergyThing::getStageIndex() >= 1; }
bool bossWindow() { return DungeonModel::isDungeonGrandOpened() && DungeonModel::betweenBossStartAndEnd(); }

// A null check hands the question to the happened column: kind 6 is shown and glows exactly when
// dailyRewardDue() holds, while kind 13 is shown at all times and just glows by twistedFateFree().
constexpr Check kAsHappened = nullptr;

// clang-format off
const Rule kRules[] = {
    // kind  isShown            isHighlighted        isHappened
    {1,   milepostLeft,       yes,                 yes},
    {2,   newsWebOn,          no,                  yes},
    {3,   noFirstPayBonus,    paidWithoutBonus,    yes},
    {4,   firstPayOfferLeft,  no,                  yes},
    {5,   yes,                monthlyCardBonusDue, yes},
    {6,   kAsHappened,        kAsHappened,         dailyRewardDue},
    {7,   kAsHappened,        kAsHappened,         arenaRewardDue},
    {8,   kAsHappened,        no,                  redBagOpen},
    {9,   kAsHappened,        no,                  rankCompetitionOpen},
    {10,  kAsHappened,        no,                  levelCompetitionOpen},
    {11,  kAsHappened,        kAsHappened,         achievementsLeft},
    {12,  kAsHappened,        no,                  refundRunning},
    {13,  yes,                kAsHappened,         twistedFateFree},
    {14,  yes,                kAsHappened,         meditationOpen},
    {15,  yes,                bushOpen,            yes},
    {16,  yes,                kAsHappened,         bossWindow},
    {17,  yes,                yes,                 yes},
    {18,  yes,                yes,                 yes},
    {101, yes,                yes,                 yes},
};
// clang-format on

const Rule kUnknown{0, no, no, no};

}  // namespace

// Returns a reference into the table or to kUnknown itself. isKnown() compares addresses, so
// returning a copy would make unknown kinds look known.
const Rule& ruleOf(int type) {
  for (const Rule& rule : kRules)
    if (rule.type == type) return rule;
  return kUnknown;
}

bool isKnown(int type) { return &ruleOf(type) != &kUnknown; }

}  // namespace thing_rules
