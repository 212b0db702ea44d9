/*
 * Builds a card list in mixed order and checks the lookups by id, by prototype and by site.
 */
#include "data/CardContiainer.h"

#include <gtest/gtest.h>

#include "tests/classes/data/PlayerTesting.h"

using data_testing::idsOf;

namespace {

Card card(int id, int cardId, int site) {
  Card c;
  c.id = id;
  c.cardId = cardId;
  c.fightPos = site;
  return c;
}

}  // namespace

TEST(CardContiainer, LooksCardsUpByIdPrototypeAndSiteInListOrder) {
  CardContiainer cards({card(3, 500111, 22), card(1, 500111, 6), card(2, 600001, 1), card(4, 500211, 7)});
  EXPECT_EQ(cards.getCardByUID(2).cardId, 600001);
  EXPECT_TRUE(cards.getCardByUID(9).isNull());
  EXPECT_TRUE(cards.hasCard(4));
  // -1 is the id of the null card, which must not count as held.
  EXPECT_FALSE(cards.hasCard(-1));
  EXPECT_EQ(cards.getCardCount(500111), 2);
  // Cards 1 and 2 stand on sites 6 and 1, so the result follows the list and not the site numbers.
  EXPECT_EQ(idsOf(cards.getCardsInSite()), (std::vector<int>{1, 2}));  // no hero test here
  EXPECT_EQ(idsOf(cards.getCardsUnSite()), (std::vector<int>{3, 4}));
  cards.setCards({card(8, 500111, 0)});
  EXPECT_EQ(idsOf(cards.getCards()), std::vector<int>{8});
  EXPECT_TRUE(CardContiainer().getCards().empty());
}
