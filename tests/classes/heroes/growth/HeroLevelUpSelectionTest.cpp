/*
 * Exercises the level-up selection without a screen: the order of its entries, the worth of foods,
 * the predicted level, the cost, the limits on choosing and the request body. The fixture sets the
 * tables and shared parameters first, then feeds five heroes and two NPC stacks to the selection
 * through reload. Most tests choose a target with setDefaultCard and then touch entries by index,
 * where a touch adds a food, removes it again or drops the target. Expected numbers come from the
 * small tables in SetUp, so changing a row there shifts them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/HeroExpPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "heroes/growth/HeroLevelUpSelection.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

namespace {

// The defaults describe a single hero outside every formation with no experience gathered; NPC
// stacks pass num to hold several units.
Card card(int uid, int proto, int rarity, int level, int site = 0, int num = 1, int exp = 0) {
  Card c;
  c.id = uid;
  c.cardId = proto;
  c.rarity = rarity;
  c.level = level;
  c.fightPos = site;
  c.num = num;
  c.exp = exp;
  return c;
}

struct HeroLevelUpSelectionTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    // Level 3 of rarity 1 has no need: the level loop stops there.
    addRow<HeroExpPrototype>(R"({"iD": 1, "greenEXP": 100, "blueEXP": 120, "greenofferEXP": 30, "blueofferEXP": 45})");
    addRow<HeroExpPrototype>(R"({"iD": 2, "greenEXP": 200, "blueEXP": 240, "greenofferEXP": 40, "blueofferEXP": 55})");
    addRow<HeroExpPrototype>(R"({"iD": 3, "blueEXP": 360, "greenofferEXP": 50, "blueofferEXP": 65})");
    RoleExpPrototype role;
    role.npclv = 2;
    DBTableBase<RoleExpPrototype, int>::addData(1, role);
    // The level has to match the key of the role row above, through which npclv 2 is found.
    User::Self()->level = 1;
    WorldParPrototype& par = WorldParPrototype::shared();
    par.maxgreencardlv = 30;
    par.maxbluecardlv = 30;
    par.cardlvpar = 10;
    par.cardUpgradeArg = 200;
    // The sites decide the blocks: heroes in sites 1 to 3 are listed before the NPC units, while
    // the one in site 21 and the one in site 0 come after them.
    heroes = {card(1, 500112, 2, 8, 1), card(2, 500212, 2, 6, 2), card(3, 500311, 1, 7, 3), card(4, 500612, 2, 4, 21),
              card(5, 500111, 1, 2, 0)};
    // 13 + 2 units make 15 NPC entries, more than the twelve foods allowed, so the limit can be
    // reached with NPC units alone.
    npcs = {card(6, 600001, 1, 1, 0, 13), card(7, 600101, 2, 2, 0, 2)};
    selection.reload(heroes, npcs);
  }
  std::vector<int> uids() const {
    std::vector<int> out;
    for (const Card& c : selection.entries()) out.push_back(c.id);
    return out;
  }
  // Gives the first entry of a uid, or -1 if there is none. Units of one stack are adjacent, so
  // the second unit of uid 7 is entryOf(7) + 1.
  int entryOf(int uid) const {
    for (std::size_t i = 0; i < selection.entries().size(); ++i)
      if (selection.entries()[i].id == uid) return static_cast<int>(i);
    return -1;
  }
  std::vector<Card> heroes;
  std::vector<Card> npcs;
  HeroLevelUpSelection selection;
};

}  // namespace

TEST_F(HeroLevelUpSelectionTest, ThreeBlocksWithOneEntryPerNpcUnit) {
  // The rarity 2 stack, uid 7, comes before the rarity 1 stack, uid 6, although it was passed
  // second. The heroes take indices 0 to 2, uid 7 takes 3 and 4, uid 6 takes 5 to 17, and the
  // remaining heroes 18 and 19.
  std::vector<int> expected = {1, 2, 3, 7, 7};
  expected.insert(expected.end(), 13, 6);
  expected.insert(expected.end(), {4, 5});
  EXPECT_EQ(uids(), expected);
  EXPECT_EQ(selection.firstNpc(), 3);
  EXPECT_EQ(selection.lastNpc(), 17);
  selection.reload(heroes, {});
  // With no NPC units the last index lies one below the first, so a loop from first to last runs
  // zero times.
  EXPECT_EQ(selection.lastNpc(), selection.firstNpc() - 1);
  ASSERT_TRUE(selection.setDefaultCard(5));
  EXPECT_FALSE(selection.canAutoPlace()) << "no NPC entry";
}

TEST_F(HeroLevelUpSelectionTest, FoodExperiencePredictionAndCost) {
  // soul: offer at npclv 2; NPC: offer at its level; hero: trunc(offer(npclv) + level·(offer(1)+offer(level))·0.1)
  EXPECT_EQ(HeroLevelUpSelection::foodExp(npcs[0]), 40);
  // Rarity 2 at level 2 reads blueofferEXP of row 2.
  EXPECT_EQ(HeroLevelUpSelection::foodExp(npcs[1]), 55);
  // Rarity 1, level 2: 40 + 2 · (30 + 40) · 0.1 = 54.
  EXPECT_EQ(HeroLevelUpSelection::foodExp(heroes[4]), 54);
  EXPECT_EQ(HeroLevelUpSelection::foodExp(card(9, 600101, 2, 9)), 0) << "a missing offer counts 0";

  struct Case {
    int level, exp, added, max, level2, remaining;
  };
  const Case cases[] = {
      {1, 0, 100, 30, 2, 0},    // exactly the need
      {1, 50, 40, 30, 1, 90},   // short of it
      {1, 0, 900, 30, 3, 600},  // level 3 lists no need
      {1, 0, 900, 2, 2, 800},   // capped at the rarity's maximum
  };
  // Each need is taken off in turn: 900 - 100 - 200 leaves 600 at level 3, where the green need is
  // missing. With a maximum of 2 only the first 100 is taken, which leaves 800. When the need is
  // not met, as with 50 + 40 = 90 against 100, the level stays and the sum is what remains.
  for (const Case& c : cases) {
    // The maximum is read from the shared parameters, so it has to be set before each prediction.
    WorldParPrototype::shared().maxgreencardlv = c.max;
    auto p = HeroLevelUpSelection::predict(card(1, 500111, 1, c.level, 0, 1, c.exp), c.added);
    EXPECT_EQ(p.level, c.level2) << c.added;
    EXPECT_EQ(p.remaining, c.remaining) << c.added;
  }
  EXPECT_EQ(HeroLevelUpSelection::cost(0), 0);
  EXPECT_EQ(HeroLevelUpSelection::cost(54), 11);
  WorldParPrototype::shared().cardUpgradeArg = 0.5f;
  // Even the smallest food costs 1 at this low rate; only zero experience is free.
  EXPECT_EQ(HeroLevelUpSelection::cost(1), 1);
}

TEST_F(HeroLevelUpSelectionTest, TwelveFoodsAtMostAndNoneOnceTheMaximumIsReached) {
  ASSERT_TRUE(selection.setDefaultCard(5));
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(selection.touch(selection.firstNpc() + i), HeroLevelUpSelection::Touched::Changed);
  EXPECT_EQ(selection.touch(selection.firstNpc() + 12), HeroLevelUpSelection::Touched::TooManyFoods) << "error5";
  // Touching a chosen food takes it back, which frees a place for the thirteenth unit refused just
  // before.
  EXPECT_EQ(selection.touch(selection.firstNpc()), HeroLevelUpSelection::Touched::Changed);  // removed
  EXPECT_EQ(selection.touch(selection.firstNpc() + 12), HeroLevelUpSelection::Touched::Changed);

  // Maximum level 3: the food that reaches it is still taken, the next is refused.
  WorldParPrototype::shared().maxgreencardlv = 3;
  // Only the foods go; hero 5 stays the target at level 2, so the sums below start from zero.
  selection.clearFoods();
  EXPECT_EQ(selection.touch(entryOf(7)), HeroLevelUpSelection::Touched::Changed);      // 55: level 2 → 3 needs 200+
  EXPECT_EQ(selection.touch(entryOf(7) + 1), HeroLevelUpSelection::Touched::Changed);  // 110
  // Results are not checked inside this loop, because the need of 200 is already passed at 110 + 3
  // · 40 = 230. What counts is that the maximum is reached before the next touch.
  for (int i = 0; i < 4; ++i) selection.touch(selection.firstNpc() + 2 + i);           // +160 = 270 reaches 3
  EXPECT_EQ(selection.touch(selection.firstNpc() + 6), HeroLevelUpSelection::Touched::AtMaxLevel) << "error40";

  selection.dropTarget();
  heroes[4].level = 3;
  // The raised level is in the fixture's list, so the selection is reloaded before the hero is
  // chosen again.
  selection.reload(heroes, npcs);
  ASSERT_TRUE(selection.setDefaultCard(5));
  // No food is chosen yet, so this refusal comes from the target's own level and not from
  // predicted experience.
  EXPECT_EQ(selection.touch(selection.firstNpc()), HeroLevelUpSelection::Touched::AtMaxLevel) << "a target at its cap";
}

TEST_F(HeroLevelUpSelectionTest, TheBodyListsTheTargetThenTheFoodsByUidWithTheirUnits) {
  ASSERT_TRUE(selection.setDefaultCard(1));
  selection.touch(entryOf(5));
  selection.touch(entryOf(7));
  selection.touch(entryOf(7) + 1);
  // The two arrays run in parallel: position by position, a uid and its number of units. The two
  // touched units of uid 7 merge into one uid with the number 2.
  EXPECT_EQ(selection.requestJson(), R"({"upgradeCards":[1,5,7],"nums":[1,1,2]})");
  EXPECT_FALSE(selection.isEnabled(entryOf(2))) << "main-formation heroes are no food";
  EXPECT_TRUE(selection.isEnabled(entryOf(1))) << "the target";
  // Touching the target a second time drops it and takes the chosen foods with it.
  selection.touch(entryOf(1));
  EXPECT_EQ(selection.state(), HeroLevelUpSelection::kChooseTarget);
  EXPECT_TRUE(selection.foods().empty());
  EXPECT_FALSE(selection.isEnabled(entryOf(6))) << "NPC cards are never targets";
}

TEST_F(HeroLevelUpSelectionTest, AutomaticPlacementTakesNpcUnitsInOrder) {
  ASSERT_TRUE(selection.setDefaultCard(5));
  ASSERT_TRUE(selection.canAutoPlace());
  selection.autoPlace();
  // Of the 15 NPC units exactly twelve are taken, from the first NPC entry onwards without gaps.
  ASSERT_EQ(selection.foods().size(), 12u);
  EXPECT_EQ(selection.foods().front(), selection.firstNpc());
  EXPECT_EQ(selection.foods().back(), selection.firstNpc() + 11);
}
