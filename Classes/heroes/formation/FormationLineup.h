#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/Card.h"

// The rules of a line-up over a list of hero cards: which sites are free, what the main heroes cost, the two
// sort orders of the formation screen and the array a save sends.
class FormationLineup {
 public:
  static constexpr int kMainSites = 6;
  static constexpr int kAuxSites = 7;
  static constexpr int kFirstAuxSite = 21;
  static constexpr int kMostMainHeroes = 5;

  static bool isPlaced(const Card& card) { return card.isInSite() || card.isInAuxSite(); }
  static std::vector<Card> inSite(const std::vector<Card>& cards);
  static std::vector<Card> inAuxSite(const std::vector<Card>& cards);
  static std::vector<Card> unSite(const std::vector<Card>& cards);
  static int inSiteCount(const std::vector<Card>& cards);
  // The "control" of the hero's row; 0 without one.
  static int controlOf(const Card& card);
  static int mainControl(const std::vector<Card>& cards);
  // The lowest main site from `site` to 6 that nobody holds, while at most four heroes stand on main sites;
  // else -1.
  static int emptySite(const std::vector<Card>& cards, int site);
  // Back-row professions (tags 12, 15, 16) look from site 4 first.
  static int emptySiteByProfessionTag(const std::vector<Card>& cards, int tag);
  // Another placed card (main and/or auxiliary) of the card's hero type, or null.
  static const Card* placedOfType(const std::vector<Card>& cards, const Card& card, bool main, bool aux);

  // By prototype id, then stably: placed heroes by site (main, then auxiliary), then the others strongest first.
  static void sortForGrid(std::vector<Card>& cards);
  // By prototype id, then stably: placed heroes by site from the highest, then the others strongest first.
  static void sortForPicker(std::vector<Card>& cards);

  // The uids of main sites 1 to 6 then auxiliary sites 21 to 27, 0 for an empty site.
  static std::array<int, kMainSites + kAuxSites> formation(const std::vector<Card>& cards);
  // The save body: "data={"type":1,"formation":[...]}".
  static std::string saveBody(const std::vector<Card>& cards);
};
