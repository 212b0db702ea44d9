/*
 * Exercises the rules for placing heroes in the tower's sites on GAHeroSelection alone, with no
 * scene or layout. Hand-made cards go through prepare(), which fixes the open and locked sites,
 * and then touchCard() and touchSite() move them in and out. Cards are named by uid and looked up
 * before a touch, since touchCard() wants an index into the selection's own list. Entries 0 to 4
 * are the main sites, 5 to 11 the auxiliary ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "modes/tower/GAHeroSelection.h"

namespace {

Card card(int uid, int cardId, int rarity = 1, int level = 1, int exp = 0) {
  Card c;
  c.id = uid;
  c.cardId = cardId;
  c.rarity = rarity;
  c.level = level;
  c.exp = exp;
  c.fightPos = 3;  // a site of the hero formation, cleared by the selection
  return c;
}

// Heroes of seven types and a second card of the first type; the level opens the first two auxiliary sites.
GAHeroSelection prepared(int roleLevel) {
  GAHeroSelection s;
  std::vector<Card> cards = {card(1, 500111), card(2, 500211), card(3, 500311), card(4, 500411), card(5, 500511),
                             card(6, 500611), card(7, 500711), card(8, 500112), card(9, 600001)};
  // The seven numbers are the levels that open the auxiliary sites: 25 passes 10 and 20 and opens
  // two, 1 opens none.
  s.prepare(cards, roleLevel, {10, 20, 30, 40, 50, 60, 70});
  return s;
}

int indexOfUid(const GAHeroSelection& s, int uid) {
  for (std::size_t i = 0; i < s.cards().size(); ++i)
    if (s.cards()[i].id == uid) return int(i);
  return -1;
}

}  // namespace

TEST(GAHeroSelectionTest, CardsSortByRarityLevelAndExperienceKeepingPrototypeOrderOnTies) {
  std::vector<Card> cards = {card(1, 500311, 2, 5), card(2, 500111, 2, 5), card(3, 500211, 3, 1),
                             card(4, 500411, 2, 5, 9), card(5, 500511, 2, 6)};
  GAHeroSelection::sortCards(cards);
  std::vector<int> uids;
  for (const Card& c : cards) uids.push_back(c.id);
  // Rarity 3 leads despite its level 1, then level 6, then experience 9. Cards 1 and 2 tie on all
  // three, and 500111 comes before 500311 although it was given later.
  EXPECT_EQ(uids, (std::vector<int>{3, 5, 4, 2, 1}));
}

TEST(GAHeroSelectionTest, LockedSitesCountAsFilledAndTheFormationCarriesMinusOneForThem) {
  GAHeroSelection s = prepared(1);
  EXPECT_EQ(s.cards().size(), 8u) << "no NPC card";
  for (int e = 5; e < 12; ++e) EXPECT_EQ(s.entry(e), GAHeroSelection::kLocked);
  for (int uid : {1, 2, 3, 4}) s.touchCard(indexOfUid(s, uid));
  EXPECT_FALSE(s.ready());
  EXPECT_EQ(s.touchCard(indexOfUid(s, 5)).entry, 4);
  EXPECT_TRUE(s.ready());
  EXPECT_EQ(s.touchCard(indexOfUid(s, 6)).entry, -1) << "a free card does nothing once ready";
  EXPECT_EQ(s.initFormation(), (std::vector<int>{1, 2, 3, 4, 5, -1, -1, -1, -1, -1, -1, -1, -1}));
  for (const Card& c : s.cards()) EXPECT_TRUE(c.fightPos == 0 || c.id <= 5) << c.id;
}

TEST(GAHeroSelectionTest, CardsFillMainSitesThenOpenAuxiliarySitesAndReturnToAnEmptiedSite) {
  GAHeroSelection s = prepared(25);
  for (int uid : {1, 2, 3, 4, 5}) s.touchCard(indexOfUid(s, uid));
  GAHeroSelection::Outcome aux = s.touchCard(indexOfUid(s, 6));
  EXPECT_EQ(aux.entry, 5);
  EXPECT_EQ(s.state(indexOfUid(s, 6)), GAHeroSelection::kInAux);
  EXPECT_EQ(s.cards()[std::size_t(indexOfUid(s, 6))].fightPos, 21);
  EXPECT_TRUE(s.touchSite(1));
  EXPECT_FALSE(s.touchSite(1)) << "an empty site";
  EXPECT_EQ(s.state(indexOfUid(s, 2)), GAHeroSelection::kFree);
  // Site 1, just emptied, is filled before the open auxiliary entry 6: the first free entry in
  // order is taken.
  EXPECT_EQ(s.touchCard(indexOfUid(s, 7)).entry, 1);
  EXPECT_EQ(s.touchCard(indexOfUid(s, 2)).entry, 6);
  EXPECT_TRUE(s.ready());
  // Position 5 stays -1 between the five main sites and the seven auxiliary ones, so entry 5,
  // holding card 6, appears at position 6.
  EXPECT_EQ(s.initFormation(), (std::vector<int>{1, 7, 3, 4, 5, -1, 6, 2, -1, -1, -1, -1, -1}));
  EXPECT_EQ(s.touchCard(indexOfUid(s, 2)).entry, 6) << "touching a placed card takes it out";
  EXPECT_FALSE(s.ready());
}

TEST(GAHeroSelectionTest, ASecondCardOfAPlacedTypeIsRefusedByTheSiteItMeets) {
  GAHeroSelection s = prepared(25);
  s.touchCard(indexOfUid(s, 1));
  GAHeroSelection::Outcome main = s.touchCard(indexOfUid(s, 8));
  EXPECT_EQ(main.refusal, "error7");
  EXPECT_EQ(main.entry, -1);
  s.touchSite(0);
  // Cards 2 to 6 take the five main sites, which pushes card 1 into entry 5 and leaves an
  // auxiliary site as the next one for card 8.
  for (int uid : {2, 3, 4, 5, 6, 1}) s.touchCard(indexOfUid(s, uid));
  EXPECT_EQ(s.entry(5), 1) << "the first type now sits in site 21";
  EXPECT_EQ(s.touchCard(indexOfUid(s, 8)).refusal, "error55");
  EXPECT_EQ(s.state(indexOfUid(s, 8)), GAHeroSelection::kFree);
}
