#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/Card.h"

// The choice of a tower run's heroes: five main sites (1-5) and seven auxiliary sites (21-27) filled from the
// player's hero cards, one card of a hero type at most, with the bond marks the choice completes. Holds no
// screen; the selection dialog draws it.
class GAHeroSelection {
 public:
  static constexpr int kMainSites = 5;
  static constexpr int kAuxSites = 7;
  static constexpr int kEntries = kMainSites + kAuxSites;
  static constexpr int kFormationPlaces = 13;
  static constexpr int kEmpty = 0;
  static constexpr int kLocked = -1;
  enum State { kFree = 0, kInMain = 1, kInAux = 2 };
  enum Mark { kNoMark = 0, kMainBond = 1, kAuxBond = 2 };

  // What touching a card did.
  struct Outcome {
    int entry = -1;       // the site entry it went into or left; -1 none
    std::string refusal;  // "error7" or "error55" when a card of its type already sits
  };

  // Prototype id ascending, then stably rarity, level and experience, all descending.
  static void sortCards(std::vector<Card>& cards);
  // The site number of an entry: 1-5, then 21-27.
  static int siteOf(int entry) { return entry < kMainSites ? entry + 1 : 21 + entry - kMainSites; }

  // The cards (their sites cleared) sorted, every site empty, the auxiliary sites whose opening level is above
  // the role level locked. openLevels holds sites 21 to 27.
  void prepare(std::vector<Card> cards, int roleLevel, const std::array<int, kAuxSites>& openLevels);

  Outcome touchCard(int index);
  // Empties the entry's site; false when it holds no card.
  bool touchSite(int entry);

  const std::vector<Card>& cards() const { return _cards; }
  int state(int index) const { return _states[static_cast<std::size_t>(index)]; }
  int entry(int e) const { return _entries[static_cast<std::size_t>(e)]; }
  int mark(int e) const { return _marks[static_cast<std::size_t>(e)]; }
  // The card index shown in an entry's site; -1 when none.
  int cardAt(int e) const { return _cardAt[static_cast<std::size_t>(e)]; }
  bool ready() const { return _ready; }
  // The cards in the sites, in entry order.
  std::vector<Card> inSiteCards() const;
  // The run's thirteen places: the five main uids, -1 for the unused sixth site, then the auxiliary uids;
  // places of missing heroes carry -1.
  std::vector<int> initFormation() const;

 private:
  void leave(int entry);
  void markBonds(int index, int entry);
  void markPair(int a, int b, bool aux);
  bool satisfies(const Card& card, int kind, int value) const;
  void checkReady();

  std::vector<Card> _cards;
  std::vector<int> _states;
  std::array<int, kEntries> _entries{};
  std::array<int, kEntries> _cardAt{};
  std::array<int, kEntries> _marks{};
  bool _ready = false;
};
