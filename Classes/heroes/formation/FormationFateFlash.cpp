/*
 * Works out which sites flash when a newcomer takes a site, by testing fates against the cards
 * already placed. forPlacement() creates the states for the newcomer's kind of site, then runs the
 * newcomer's own fates (main sites only) and the fates of placed heroes over the same states. Both
 * checks collect the sites of matching partners and report them through mark(), which filters by
 * kind and lets the auxiliary flash win. The order of the checks therefore does not change the
 * result.
 */
#include "heroes/formation/FormationFateFlash.h"

#include <algorithm>

#include "data/FateSystemPrototype.h"

namespace {

using States = FormationFateFlash::States;

bool anyAuxSite(const std::vector<int>& sites) {
  return std::any_of(sites.begin(), sites.end(), FormationFateFlash::isAuxSite);
}

// A completed fate seen from a main site s: with an auxiliary partner the newcomer and the main partners show
// the auxiliary flash, otherwise every site shows the plain one.
void markCompletedFromMain(int site, const std::vector<int>& sites, States& states) {
  // One auxiliary partner is enough to switch the whole fate to the auxiliary flash, even if the
  // other partners stand on main sites.
  if (anyAuxSite(sites)) {
    states.mark(site, FormationFateFlash::kAuxiliary);
    for (int x : sites)
      if (FormationFateFlash::isMainSite(x)) states.mark(x, FormationFateFlash::kAuxiliary);
    return;
  }
  states.mark(site, FormationFateFlash::kPlain);
  for (int x : sites) states.mark(x, FormationFateFlash::kPlain);
}

}  // namespace

FormationFateFlash::States::States(bool auxiliary)
    : _auxiliary(auxiliary), _values(auxiliary ? kAuxSites : kMainSites, kNone) {}

int FormationFateFlash::States::at(int site) const {
  // Site 23 is entry 2 of the auxiliary states and site 3 is entry 2 of the main ones. A site of
  // the other kind falls outside the range and reads as kNone.
  int index = _auxiliary ? site - kFirstAuxSite : site - 1;
  if (index < 0 || index >= static_cast<int>(_values.size())) return kNone;
  return _values[static_cast<std::size_t>(index)];
}

void FormationFateFlash::States::mark(int site, int state) {
  // Callers may pass partner sites of either kind, because those this object does not hold are
  // dropped here before the index is computed.
  if (_auxiliary ? !isAuxSite(site) : !isMainSite(site)) return;
  int& value = _values[static_cast<std::size_t>(_auxiliary ? site - kFirstAuxSite : site - 1)];
  if (state == kPlain && value == kAuxiliary) return;
  value = state;
}

bool FormationFateFlash::satisfies(const Card& card, const FateItemActivation& condition) {
  // The hero type must match first. Then type 1 asks for at least the given rarity, so 4 meets a
  // condition of 3, while type 2 asks for exactly the given skin.
  if (card.getCardTypeID() != condition.cardId) return false;
  if (condition.type == 1) return card.rarity >= condition.param;
  if (condition.type == 2) return card.getSkinID() == condition.param;
  return false;
}

void FormationFateFlash::checkFateItem(const Card& newcomer, const FateSystemPrototype* row, int site,
                                       const Lineup& placed, States& states) {
  if (!row || !isMainSite(site)) return;
  const int type = newcomer.getCardTypeID();
  for (const FateItem& fate : row->fates) {
    const std::size_t n = fate.actives.size();
    if (n == 1) {
      for (const Card& partner : placed.cards) {
        if (!satisfies(partner, fate.actives[0])) continue;
        if (partner.isInSite()) {
          states.mark(site, kPlain);
          states.mark(partner.fightPos, kPlain);
        } else if (partner.isInAuxSite()) {
          // The auxiliary partner gets no mark of its own, since these states cover main sites.
          states.mark(site, kAuxiliary);
        }
      }
      continue;
    }
    if (n < 2) continue;
    std::size_t count = 0;
    bool own = false;
    std::vector<int> sites;
    // A condition on the newcomer's own type is not searched among the placed cards. A worn skin
    // it asks for is noted in own, and the other conditions are counted by matching cards.
    for (const FateItemActivation& condition : fate.actives) {
      if (condition.cardId == type) {
        if (condition.type == 2 && newcomer.getSkinID() == condition.param) own = true;
        continue;
      }
      for (const Card& partner : placed.cards) {
        if (!satisfies(partner, condition)) continue;
        ++count;
        sites.push_back(partner.fightPos);
      }
    }
    // With three conditions, one of them the newcomer's own skin, two partners complete the fate
    // if that skin is worn. If it is not, the count of 2 falls short of 3.
    if ((own && count == n - 1) || (!own && count == n)) markCompletedFromMain(site, sites, states);
  }
}

void FormationFateFlash::checkFateOtherItems(const Card& newcomer, const FateSystemPrototype* row, int site,
                                             const Lineup& placed, States& states) {
  if (site <= 0) return;
  const int type = newcomer.getCardTypeID();
  const bool toMain = isMainSite(site);
  // Cards and rows are parallel lists, so the walk ends at the shorter one.
  for (std::size_t i = 0; i < placed.cards.size() && i < placed.rows.size(); ++i) {
    const Card& owner = placed.cards[i];
    const FateSystemPrototype* ownerRow = placed.rows[i];
    // An owner sharing the newcomer's row is skipped because those fates belong to
    // checkFateItem(). A null row for the newcomer skips no owner that has a row.
    if (!ownerRow || ownerRow == row) continue;
    for (const FateItem& fate : ownerRow->fates) {
      const std::size_t n = fate.actives.size();
      if (n == 1) {
        if (!satisfies(newcomer, fate.actives[0]) || !owner.isInSite()) continue;
        if (toMain) {
          states.mark(site, kPlain);
          states.mark(owner.fightPos, kPlain);
        } else {
          states.mark(site, kAuxiliary);
        }
        continue;
      }
      if (n < 2) continue;
      std::size_t count = 0;
      bool matched = false;
      std::vector<int> sites;
      for (const FateItemActivation& condition : fate.actives) {
        // The newcomer alone answers conditions on its type; a placed card of the same type is not
        // consulted.
        if (condition.cardId == type) {
          if (satisfies(newcomer, condition)) {
            ++count;
            matched = true;
          }
          continue;
        }
        for (const Card& partner : placed.cards) {
          if (!satisfies(partner, condition)) continue;
          ++count;
          sites.push_back(partner.fightPos);
        }
      }
      // Without matched, a fate that was already complete before the newcomer came would flash
      // again. The owner must also stand on a main site, as a fate of an auxiliary hero is not
      // announced.
      if (count != n || !matched || !owner.isInSite()) continue;
      // The owner is added after the count test because it is a site to flash, not a condition
      // met.
      sites.push_back(owner.fightPos);
      if (toMain) {
        markCompletedFromMain(site, sites, states);
      } else {
        states.mark(site, kAuxiliary);
        for (int x : sites)
          if (isAuxSite(x)) states.mark(x, kAuxiliary);
      }
    }
  }
}

FormationFateFlash::States FormationFateFlash::forPlacement(const Card& newcomer, const FateSystemPrototype* row,
                                                            int site, const Lineup& placed) {
  // Any site that is not a main one gets the seven auxiliary entries. For site 0 or below they all
  // stay kNone, since the check of other heroes returns at once.
  States states(!isMainSite(site));
  if (isMainSite(site)) checkFateItem(newcomer, row, site, placed, states);
  checkFateOtherItems(newcomer, row, site, placed, states);
  return states;
}
