/*
 * Checks which formation sites flash when a hero is about to be placed. Small builders make cards,
 * conditions and fate rows in memory, and forPlacement gets the newcomer, its own fate row, the
 * target site and the heroes already placed. The result holds one value per site, 0 for none, 1
 * for plain and 2 for auxiliary, covering either main sites 1 to 6 or auxiliary sites 21 to 27,
 * depending on the target site.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/FateSystemPrototype.h"
#include "heroes/formation/FormationFateFlash.h"

namespace {

using Flash = FormationFateFlash;

Card hero(int type, int site, int rarity = 2, int skin = 0) {
  Card c;
  c.id = type;
  // Type 5001 at rarity 2 becomes 500112, the same id that row() gives the type.
  c.cardId = type * 100 + 10 + rarity;
  c.rarity = rarity;
  c.fightPos = site;
  if (skin > 0) c.setSkinID(skin);
  return c;
}

// The middle number selects the kind of condition: 1 compares rarity, 2 the skin.
FateItemActivation rarityOf(int type, int rarity) { return {type, 1, rarity}; }
FateItemActivation skinOf(int type, int skin) { return {type, 2, skin}; }

FateSystemPrototype row(int type, std::vector<std::vector<FateItemActivation>> fates) {
  FateSystemPrototype r;
  r.id = type * 100 + 12;
  int index = 0;
  for (auto& conditions : fates) {
    FateItem item;
    item.actives = conditions;
    // Fate indices count from 1 in the order given.
    item.index = ++index;
    r.fates.push_back(item);
  }
  return r;
}

// Keeps cards and fate rows in parallel, entry for entry, with null for a hero without fates. Only
// pointers to the rows are held, so each row must outlive the lineup.
struct Lineup {
  void add(const Card& card, const FateSystemPrototype* fates = nullptr) {
    placed.cards.push_back(card);
    placed.rows.push_back(fates);
  }
  Flash::Lineup placed;
};

}  // namespace

TEST(FormationFateFlash, OwnOnePartnerFatesFlashBothMainSitesAndOnlyTheNewcomerForAnAuxiliaryPartner) {
  // The first fate pairs site 1 with main site 3 and marks both plain. The second finds its
  // partner on site 22, so it raises site 1 to 2, while site 22 has no entry in a result for main
  // sites.
  const FateSystemPrototype own = row(5001, {{rarityOf(5002, 2)}, {rarityOf(5003, 1)}});
  Lineup l;
  l.add(hero(5002, 3));
  l.add(hero(5003, 22));
  Flash::States s = Flash::forPlacement(hero(5001, 0), &own, 1, l.placed);
  EXPECT_FALSE(s.auxiliary());
  EXPECT_EQ(s.values(), (std::vector<int>{2, 0, 1, 0, 0, 0})) << "the auxiliary flash wins over the plain one";
}

TEST(FormationFateFlash, TableOfCompletedAndIncompleteFates) {
  struct Case {
    const char* what;
    std::vector<std::vector<FateItemActivation>> newcomerFates;
    std::vector<std::vector<FateItemActivation>> ownerFates;  // of the hero on site 2
    int site;
    std::vector<int> expected;
  };
  // Each case has hero 5002 on site 2, hero 5003 on site 22, and newcomer 5001 with rarity 2 and
  // skin 300001. Site 23 is the third of seven auxiliary values, so a flash there reads {0, 0, 2,
  // 0, 0, 0, 0}.
  const Case cases[] = {
      {"rarity below the condition", {{rarityOf(5002, 3)}}, {}, 1, {0, 0, 0, 0, 0, 0}},
      {"own skin completes a two-condition fate",
       {{skinOf(5001, 300001), rarityOf(5002, 1)}},
       {},
       4,
       {0, 1, 0, 1, 0, 0}},
      {"two partners, one missing", {{rarityOf(5002, 1), rarityOf(5004, 1)}}, {}, 1, {0, 0, 0, 0, 0, 0}},
      {"two partners, one on an auxiliary site", {{rarityOf(5002, 1), rarityOf(5003, 1)}}, {}, 1, {2, 2, 0, 0, 0, 0}},
      {"the owner's one-partner fate names the newcomer", {}, {{rarityOf(5001, 2)}}, 5, {0, 1, 0, 0, 1, 0}},
      {"the owner's fate needs the newcomer and an auxiliary hero",
       {},
       {{rarityOf(5001, 1), rarityOf(5003, 1)}},
       6,
       {0, 2, 0, 0, 0, 2}},
      {"the newcomer's rarity is too low for the owner", {}, {{rarityOf(5001, 4)}}, 5, {0, 0, 0, 0, 0, 0}},
      {"the owner's fate site is reached from the auxiliary site",
       {},
       {{rarityOf(5001, 1)}},
       23,
       {0, 0, 2, 0, 0, 0, 0}},
      {"an auxiliary newcomer and an auxiliary partner of the owner",
       {},
       {{rarityOf(5001, 1), rarityOf(5003, 1)}},
       24,
       {0, 2, 0, 2, 0, 0, 0}},
      {"an auxiliary newcomer's own fates never flash", {{rarityOf(5002, 1)}}, {}, 21, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const FateSystemPrototype own = row(5001, c.newcomerFates);
    const FateSystemPrototype owner = row(5002, c.ownerFates);
    Lineup l;
    l.add(hero(5002, 2), &owner);
    l.add(hero(5003, 22));
    // The card itself stays at site 0, since the target site is passed separately.
    Card newcomer = hero(5001, 0, 2, 300001);
    Flash::States s = Flash::forPlacement(newcomer, &own, c.site, l.placed);
    EXPECT_EQ(s.values(), c.expected) << c.what;
  }
}

TEST(FormationFateFlash, AnAuxiliaryOwnerNeverFlashesThroughItsOwnFates) {
  // The newcomer would complete this fate, but its owner stands on site 22, so neither a main nor
  // an auxiliary target may flash.
  const FateSystemPrototype owner = row(5003, {{rarityOf(5001, 1)}});
  Lineup l;
  l.add(hero(5003, 22), &owner);
  EXPECT_EQ(Flash::forPlacement(hero(5001, 0), nullptr, 1, l.placed).values(), std::vector<int>(6, 0));
  EXPECT_EQ(Flash::forPlacement(hero(5001, 0), nullptr, 21, l.placed).values(), std::vector<int>(7, 0));
}

TEST(FormationFateFlash, StatesWriteOnlySitesOfTheirOwnKind) {
  Flash::States main(false);
  // These values lie just outside the main range or in the auxiliary one, and marking them must
  // change nothing.
  for (int site : {0, 7, 21, 27, -1}) main.mark(site, Flash::kPlain);
  EXPECT_EQ(main.values(), std::vector<int>(6, 0));
  main.mark(6, Flash::kAuxiliary);
  // A later plain mark must not lower an auxiliary one, so the result doesn't depend on the order
  // in which fates are visited.
  main.mark(6, Flash::kPlain);
  EXPECT_EQ(main.at(6), Flash::kAuxiliary);
  Flash::States aux(true);
  for (int site : {1, 6, 20, 28}) aux.mark(site, Flash::kAuxiliary);
  EXPECT_EQ(aux.values(), std::vector<int>(7, 0));
  // Site 27 is the last auxiliary site and lands in the seventh value.
  aux.mark(27, Flash::kAuxiliary);
  EXPECT_EQ(aux.values().back(), Flash::kAuxiliary);
}
