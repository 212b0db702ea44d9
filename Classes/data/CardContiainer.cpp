/*
 * Searches and filters a list of cards by linear scans.
 */
#include "data/CardContiainer.h"

#include <algorithm>

namespace {

std::vector<Card> cardsWhere(const std::vector<Card>& cards, bool inSite) {
  std::vector<Card> out;
  std::copy_if(cards.begin(), cards.end(), std::back_inserter(out),
               [inSite](const Card& c) { return c.isInSite() == inSite; });
  // These are copies, so changing them leaves the container as it was.
  return out;
}

}  // namespace

const Card& CardContiainer::getCardByUID(int uid) const {
  auto it = std::find_if(_cards.begin(), _cards.end(), [uid](const Card& c) { return c.id == uid; });
  // The reference points into the list and must not be kept across setCards().
  return it == _cards.end() ? Card::Null() : *it;
}

bool CardContiainer::hasCard(int uid) const {
  return std::any_of(_cards.begin(), _cards.end(), [uid](const Card& c) { return c.id == uid; });
}

int CardContiainer::getCardCount(int protoId) const {
  // Counts list entries; a card's "num" is not added up.
  return static_cast<int>(
      std::count_if(_cards.begin(), _cards.end(), [protoId](const Card& c) { return c.cardId == protoId; }));
}

std::vector<Card> CardContiainer::getCardsInSite() const { return cardsWhere(_cards, true); }

// Cards on the auxiliary sites land here too: fightPos 23 is outside 1 to 6.
std::vector<Card> CardContiainer::getCardsUnSite() const { return cardsWhere(_cards, false); }
