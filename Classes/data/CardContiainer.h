#pragma once

#include <vector>

#include "data/Card.h"

// A list of cards with look-ups by unique id, prototype id and site.
class CardContiainer {
 public:
  CardContiainer() = default;
  explicit CardContiainer(const std::vector<Card>& cards) : _cards(cards) {}

  void setCards(const std::vector<Card>& cards) { _cards = cards; }
  const std::vector<Card>& getCards() const { return _cards; }

  // The first card of the unique id, or the null card.
  const Card& getCardByUID(int uid) const;
  bool hasCard(int uid) const;
  int getCardCount(int protoId) const;
  // Copies of the cards in / not in the main sites 1 to 6, in list order.
  std::vector<Card> getCardsInSite() const;
  std::vector<Card> getCardsUnSite() const;

 private:
  std::vector<Card> _cards;
};
