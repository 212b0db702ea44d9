/*
 * Evaluates hero fates against a lineup. Both the id form and the card form reduce their heroes to
 * small Hero records and hand them to activeFates, which is the one place the rules are applied. A
 * fate with one condition and a fate with several follow different paths there. The olderRule flag
 * travels down from cardFates and changes both logging and the treatment of conditions on the
 * hero's own type.
 */
#include "data/FateSystemHelper.h"

#include "data/Card.h"
#include "data/DBTableBase.h"
#include "data/FateSystemPrototype.h"
#include "data/HeroPrototype.h"
#include "data/L10NPrototype.h"
#include "engine/base/Log.h"

namespace {

using Hero = FateSystemHelper::Hero;

void logDataError(const char* text) { engine::Log::write(engine::LogLevel::Warn, "game", text); }

// Whether a lineup hero meets a rarity (1) or skin (2) condition; unknown is for other types.
enum class Met { No, Yes, Unknown };

// Rarity is a minimum, so param 3 accepts rarity 3 and above, while a skin must match exactly. The
// hero type is not compared here; callers do that first.
Met meets(const FateItemActivation& a, const Hero& t) {
  if (a.type == 1) return t.rarity >= a.param ? Met::Yes : Met::No;
  if (a.type == 2) return t.skinId == a.param ? Met::Yes : Met::No;
  return Met::Unknown;
}

// Unknown counts as not met, so a lone skill condition (type 3) does not make its fate active.
bool singleConditionMet(const FateItemActivation& a, const Hero& t, bool olderRule) {
  Met met = meets(a, t);
  if (met == Met::Unknown && !olderRule) logDataError("Wrong Type!!!");
  return met == Met::Yes;
}

// Each condition is compared with each lineup hero, and the matches are counted. The count equals
// the number of conditions met only while a hero type occurs once in the lineup, since two
// matching heroes of one type add 2.
bool severalConditionsMet(const FateSystemPrototype& row, const FateItem& fate, const Hero& subject,
                          const std::vector<Hero>& lineup, bool olderRule) {
  int count = 0;
  bool ownMet = false;
  for (const FateItemActivation& a : fate.actives) {
    for (const Hero& t : lineup) {
      // A condition on the row's own type is judged by the subject's skin, not by t, and is
      // recorded in ownMet instead of count.
      if (a.cardId == row.heroType()) {
        if (a.type != 2) {
          logDataError(olderRule ? "Wrong!!!" : "Wrong Type!!!");
        } else if (!olderRule && subject.skinId == a.param) {
          ownMet = true;
        }
      } else if (t.heroId / 100 == a.cardId) {
        Met met = meets(a, t);
        if (met == Met::Unknown) logDataError("Wrong Type!");
        if (met == Met::Yes) ++count;
      }
    }
  }
  int n = static_cast<int>(fate.actives.size());
  // The older rule leaves the own-type condition unevaluated and asks for exactly n - 1 matches.
  if (olderRule) return count == n - 1;
  // With an own skin condition and two partners, n is 3: wearing the skin needs count 2, which the
  // partners supply. Without the skin, count would have to be 3, so the fate stays inactive.
  return ownMet ? count == n - 1 : count == n;
}

Hero heroFromRow(const HeroPrototype& row) { return Hero{row.getId(), row.rarity, row.defaultskin}; }

}  // namespace

std::string FateSystemHelper::getFateName(int heroType, int index) {
  return localizedString("fate" + std::to_string(index) + "_" + std::to_string(heroType));
}

// The result is a position in row->fates, not the fate's index value, so it must not be passed to
// getFateName or fateItemByIndex.
int FateSystemHelper::checkIsFateSkill(int heroId, int skillId) {
  const FateSystemPrototype* row = DBTableBase<FateSystemPrototype, int>::findByID(heroId);
  if (!row) return -1;
  for (std::size_t i = 0; i < row->fates.size(); ++i) {
    for (const FateItemActivation& a : row->fates[i].actives) {
      if (a.type == 3 && a.param == skillId) return static_cast<int>(i);
    }
  }
  return -1;
}

// Works from table rows alone, so it shows what a hero could have with default rarity and skin.
// Unlike the card form it sets no minimum lineup size.
std::vector<int> FateSystemHelper::checkActivationFate(int heroId, const std::vector<int>& lineupHeroIds) {
  if (!HeroPrototype::isHeroID(heroId)) return {};
  const HeroPrototype* hero = DBTableBase<HeroPrototype, int>::findByID(heroId);
  const FateSystemPrototype* row = DBTableBase<FateSystemPrototype, int>::findByID(heroId);
  if (!hero || !row) return {};
  std::vector<Hero> lineup;
  for (int id : lineupHeroIds) {
    if (const HeroPrototype* member = DBTableBase<HeroPrototype, int>::findByID(id))
      lineup.push_back(heroFromRow(*member));
  }
  return activeFates(*row, heroFromRow(*hero), lineup);
}

FateSystemHelper::Hero FateSystemHelper::heroOf(const Card& card) {
  return Hero{card.cardId, card.rarity, card.getSkinID()};
}

std::string FateSystemHelper::getFateName(const Card& card, int index) {
  return getFateName(card.getCardTypeID(), index);
}

std::vector<int> FateSystemHelper::checkActivationFate(const Card& card, const std::vector<Card>& lineup) {
  return cardFates(card, lineup, false);
}

std::vector<int> FateSystemHelper::cardFates(const Card& card, const std::vector<Card>& lineup, bool olderRule) {
  // Applies to single-condition fates too: a card alone in its lineup has no active fates.
  if (lineup.size() < 2) return {};
  const FateSystemPrototype* row = DBTableBase<FateSystemPrototype, int>::findByID(card.cardId);
  if (!row) return {};
  std::vector<Hero> heroes;
  heroes.reserve(lineup.size());
  // The subject's own card is kept in the list, since single conditions look only at lineup
  // members.
  for (const Card& c : lineup) heroes.push_back(heroOf(c));
  return activeFates(*row, heroOf(card), heroes, olderRule);
}

std::vector<int> FateSystemHelper::activeFates(const FateSystemPrototype& row, const Hero& subject,
                                               const std::vector<Hero>& lineup, bool olderRule) {
  std::vector<int> active;
  for (const FateItem& fate : row.fates) {
    // A fate without conditions is never active; without this test it would reach the counting
    // path, where 0 matches equal 0 conditions.
    if (fate.actives.empty()) continue;
    if (fate.actives.size() == 1) {
      const FateItemActivation& a = fate.actives.front();
      for (const Hero& t : lineup) {
        // Rarity and skin are those of the lineup member, so even a condition on the subject's own
        // type needs a hero of that type in the lineup.
        if (t.heroId / 100 == a.cardId && singleConditionMet(a, t, olderRule)) active.push_back(fate.index);
      }
    } else if (severalConditionsMet(row, fate, subject, lineup, olderRule)) {
      active.push_back(fate.index);
    }
  }
  return active;
}
