#pragma once

#include <vector>

#include "data/Card.h"

class FateSystemPrototype;
struct FateItemActivation;

// Which formation sites flash when a hero joins the line-up: the sites whose fates the newcomer completes. A
// pure rule over the screen's copies of the cards; it only fills the states the screen then plays.
class FormationFateFlash {
 public:
  enum State { kNone = 0, kPlain = 1, kAuxiliary = 2 };
  static constexpr int kMainSites = 6;
  static constexpr int kAuxSites = 7;
  static constexpr int kFirstAuxSite = 21;

  // The placed heroes before the change, each with its fate row (null without one), in one order.
  struct Lineup {
    std::vector<Card> cards;
    std::vector<const FateSystemPrototype*> rows;
  };

  // The flash states of one kind of site: entry site - 1 for the main sites, site - 21 for the auxiliary ones.
  class States {
   public:
    explicit States(bool auxiliary);
    bool auxiliary() const { return _auxiliary; }
    const std::vector<int>& values() const { return _values; }
    int at(int site) const;
    // Only a site of this kind is written; a plain flash never replaces an auxiliary one.
    void mark(int site, int state);

   private:
    bool _auxiliary;
    std::vector<int> _values;
  };

  static bool satisfies(const Card& card, const FateItemActivation& condition);
  // The newcomer's own fates; nothing unless the site is a main one.
  static void checkFateItem(const Card& newcomer, const FateSystemPrototype* row, int site, const Lineup& placed,
                            States& states);
  // The fates of the placed heroes (other than the newcomer's own row) that the newcomer completes.
  static void checkFateOtherItems(const Card& newcomer, const FateSystemPrototype* row, int site, const Lineup& placed,
                                  States& states);
  // A main placement: both checks over six sites. An auxiliary one: the other heroes' check over seven.
  static States forPlacement(const Card& newcomer, const FateSystemPrototype* row, int site, const Lineup& placed);

  static bool isMainSite(int site) { return site >= 1 && site <= kMainSites; }
  static bool isAuxSite(int site) { return site >= kFirstAuxSite && site < kFirstAuxSite + kAuxSites; }
};
