/*
 * Answers questions about a line-up by scanning the given cards, whose fightPos is the sole record
 * of who stands where. The queries leave the list untouched, while the two sorts reorder it in
 * place. Choosing a site for a new hero goes through emptySite(), which also enforces the limit on
 * main heroes. Saving flattens the cards into an array by site, which saveBody() writes as JSON.
 */
#include "heroes/formation/FormationLineup.h"

#include <algorithm>
#include <iterator>

#include "data/HeroPrototype.h"

namespace {

constexpr std::array<int, 3> kBackRowTags = {12, 15, 16};

std::vector<Card> where(const std::vector<Card>& cards, bool (*accept)(const Card&)) {
  std::vector<Card> out;
  std::copy_if(cards.begin(), cards.end(), std::back_inserter(out), accept);
  return out;
}

// Compares rarity, then level, then experience, so a higher level counts only between equal
// rarities.
bool strongerFirst(const Card& a, const Card& b) {
  if (a.rarity != b.rarity) return a.rarity > b.rarity;
  if (a.level != b.level) return a.level > b.level;
  return a.exp > b.exp;
}

bool gridOrder(const Card& a, const Card& b) {
  // Placed cards go first by ascending site, which puts main sites before auxiliary ones because
  // those are numbered from 21.
  const bool sa = a.fightPos > 0, sb = b.fightPos > 0;
  if (sa && sb) return a.fightPos < b.fightPos;
  if (sa != sb) return sa;
  return strongerFirst(a, b);
}

bool pickerOrder(const Card& a, const Card& b) {
  // An unplaced card with fightPos 0 loses to any placed one, so sites 4, 0 and 23 come out as 23,
  // 4, 0.
  if (a.fightPos > 0 || b.fightPos > 0) return a.fightPos > b.fightPos;
  return strongerFirst(a, b);
}

// The second sort must be stable: it keeps the prototype id order of the first for cards the given
// order considers equal.
void sortBy(std::vector<Card>& cards, bool (*order)(const Card&, const Card&)) {
  std::sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.cardId < b.cardId; });
  std::stable_sort(cards.begin(), cards.end(), order);
}

}  // namespace

std::vector<Card> FormationLineup::inSite(const std::vector<Card>& cards) {
  return where(cards, [](const Card& c) { return c.isInSite(); });
}

std::vector<Card> FormationLineup::inAuxSite(const std::vector<Card>& cards) {
  return where(cards, [](const Card& c) { return c.isInAuxSite(); });
}

std::vector<Card> FormationLineup::unSite(const std::vector<Card>& cards) {
  return where(cards, [](const Card& c) { return !isPlaced(c); });
}

int FormationLineup::inSiteCount(const std::vector<Card>& cards) {
  return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const Card& c) { return c.isInSite(); }));
}

int FormationLineup::controlOf(const Card& card) {
  const HeroPrototype* row = card.getPrototype();
  return row ? row->control : 0;
}

int FormationLineup::mainControl(const std::vector<Card>& cards) {
  int sum = 0;
  for (const Card& card : cards)
    if (card.isInSite()) sum += controlOf(card);
  return sum;
}

int FormationLineup::emptySite(const std::vector<Card>& cards, int site) {
  // The limit is tested before the search, so with five main heroes the answer is -1 although a
  // sixth site is free.
  if (inSiteCount(cards) >= kMostMainHeroes) return -1;
  // A start below 1 is raised to 1, and a start above 6 finds nothing. With sites 1, 2 and 4 held,
  // a search from 1 gives 3.
  for (int s = std::max(site, 1); s <= kMainSites; ++s) {
    if (std::none_of(cards.begin(), cards.end(), [s](const Card& c) { return c.fightPos == s; })) return s;
  }
  return -1;
}

int FormationLineup::emptySiteByProfessionTag(const std::vector<Card>& cards, int tag) {
  const bool back = std::find(kBackRowTags.begin(), kBackRowTags.end(), tag) != kBackRowTags.end();
  const int site = emptySite(cards, back ? 4 : 1);
  // A back-row hero falls back to the front when 4 to 6 are held. Other tags search from 1 at once
  // and may end up in 4 to 6; for them the second search repeats the first and gives -1 again.
  return site == -1 ? emptySite(cards, 1) : site;
}

const Card* FormationLineup::placedOfType(const std::vector<Card>& cards, const Card& card, bool main, bool aux) {
  for (const Card& other : cards) {
    // The same uid is the card itself, which must not count as its own duplicate.
    if (other.id == card.id || other.getCardTypeID() != card.getCardTypeID()) continue;
    if ((main && other.isInSite()) || (aux && other.isInAuxSite())) return &other;
  }
  return nullptr;
}

void FormationLineup::sortForGrid(std::vector<Card>& cards) { sortBy(cards, gridOrder); }

void FormationLineup::sortForPicker(std::vector<Card>& cards) { sortBy(cards, pickerOrder); }

std::array<int, FormationLineup::kMainSites + FormationLineup::kAuxSites> FormationLineup::formation(
    const std::vector<Card>& cards) {
  std::array<int, kMainSites + kAuxSites> uids{};
  for (const Card& card : cards) {
    if (card.isInSite()) uids[static_cast<std::size_t>(card.fightPos - 1)] = card.id;
    // Site 23 lands at 6 + 23 - 21 = 8. The index comes straight from fightPos, so it relies on
    // the site tests accepting just 1 to 6 and 21 to 27.
    if (card.isInAuxSite()) uids[static_cast<std::size_t>(kMainSites + card.fightPos - kFirstAuxSite)] = card.id;
  }
  return uids;
}

std::string FormationLineup::saveBody(const std::vector<Card>& cards) {
  std::string list;
  // Empty sites are written as 0 because the position identifies the site. Uid 70 on site 2 and 71
  // on site 21 give 0,70,0,0,0,0,71,0,0,0,0,0,0.
  for (int uid : formation(cards)) list += (list.empty() ? "" : ",") + std::to_string(uid);
  return "data={\"type\":1,\"formation\":[" + list + "]}";
}
