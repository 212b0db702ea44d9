/*
 * Checks that the card tables of the demo data agree with each other once loaded: heroes, skins,
 * NPCs, fates, advancement, experience and handbook pages. The tests walk one table and look up
 * the ids it names in the others. Much of this rests on how ids are built, since a hero's type is
 * its id without the last two digits. Where a looked-up row is used afterwards, ASSERT ends the
 * test on a null pointer, while EXPECT collects the other mismatches.
 */
#include <gtest/gtest.h>

#include "data/ERarity.h"
#include "data/WorldParPrototype.h"
#include "tests/classes/data/AllRowTypes.h"
#include "tests/classes/data/DataSetTables.h"
#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

// The type of the soul cards (600001 to 600009), whose skins carry their names.
constexpr int kSoulType = 6000;

// A skill id of 0 marks an empty slot and is passed over; callers that need a slot filled check
// that themselves.
void expectSkills(int owner, std::initializer_list<int> skills) {
  for (int skill : skills) {
    if (skill != 0) {
      EXPECT_TRUE(hasRow<SkillPrototype>(skill)) << owner;
    }
  }
}

}  // namespace

using DataSetCards = LoadedDataSet;

TEST_F(DataSetCards, EveryHeroTypeHasItsFourRanksWithSkillsAndItsDefaultSkin) {
  for (const auto& [id, hero] : TableOf<HeroPrototype>::getDBTableInstance()) {
    // Hero 500112 gives type 5001, and its last two digits, 12, stand for rarity 2.
    int type = id / 100;
    EXPECT_EQ(id / 100000, 5) << id;
    // The last two digits are 10 plus the rarity; the handbook relies on it.
    EXPECT_EQ(id % 100, 10 + hero.rarity) << id;
    // Run from each row of a type, so a missing rank is found through any rank that is there.
    for (int rarity = ERarity::Green; rarity <= ERarity::Golden; ++rarity) {
      EXPECT_TRUE(hasRow<HeroPrototype>(type * 100 + 10 + rarity)) << "hero type " << type;
    }
    EXPECT_NE(hero.professionTags[0], 0) << id;
    expectSkills(id, {hero.skill01ID, hero.skill02ID, hero.skill03ID});
    EXPECT_NE(hero.skill02ID, 0) << id;
    // For type 5001 this is 500100 + 300001 = 800101, the first skin number of the type in the
    // range starting with 8.
    EXPECT_EQ(hero.defaultskin, type * 100 + 300001) << id;
    const HeroSkinPrototype* skin = TableOf<HeroSkinPrototype>::get(hero.defaultskin);
    ASSERT_NE(skin, nullptr) << id;
    EXPECT_EQ(skin->cardID, type) << id;
    EXPECT_GT(hero.control, 0) << id;
  }
}

TEST_F(DataSetCards, EverySkinBelongsToAHeroTypeOrToTheSouls) {
  for (const auto& [id, skin] : TableOf<HeroSkinPrototype>::getDBTableInstance()) {
    EXPECT_EQ(id / 100000, 8) << id;
    EXPECT_TRUE(isHeroType(skin.cardID) || skin.cardID == kSoulType) << "skin " << id;
    EXPECT_FALSE(skin.skinName.empty()) << id;
  }
}

TEST_F(DataSetCards, NpcsHaveSkillsAndTheirSkinsExist) {
  for (const auto& [id, npc] : TableOf<NpcPrototype>::getDBTableInstance()) {
    EXPECT_EQ(id / 100000, 6) << id;
    EXPECT_GE(npc.rarity, ERarity::Green) << id;
    EXPECT_LE(npc.rarity, ERarity::Golden) << id;
    expectSkills(id, {npc.skill01ID, npc.skill02ID, npc.skill03ID});
    bool soul = id >= 600001 && id <= 600009;
    // Souls and the NPCs that look like heroes show a skin; the others show their own pictures.
    if (soul || id >= 680001) {
      const HeroSkinPrototype* skin = TableOf<HeroSkinPrototype>::get(npc.skinId);
      ASSERT_NE(skin, nullptr) << "NPC " << id;
      // Works in both directions: a soul must wear a soul skin, and an NPC that looks like a hero
      // must not.
      EXPECT_EQ(skin->cardID == kSoulType, soul) << "NPC " << id;
    } else {
      EXPECT_EQ(npc.skinId, 0) << "NPC " << id;
    }
    if (!soul) {
      EXPECT_NE(npc.skill01ID, 0) << id;
    }
  }
  // The loop checks nothing when the table is empty, so one known row is required as well.
  EXPECT_TRUE(hasRow<NpcPrototype>(600001));
}

TEST_F(DataSetCards, EveryHeroHasAFateRowWhoseConditionsNameRealHeroesAndSkins) {
  for (const auto& [id, hero] : TableOf<HeroPrototype>::getDBTableInstance()) {
    // Fate rows share the hero's full id, so each rank of a hero has its own row and not one per
    // type.
    const FateSystemPrototype* row = TableOf<FateSystemPrototype>::get(id);
    ASSERT_NE(row, nullptr) << "hero " << id;
    EXPECT_FALSE(row->fates.empty()) << "hero " << id;
    for (const FateItem& fate : row->fates) {
      // The text key joins the fate's index and the hero type, as in "fate2_5001", so the ranks of
      // a hero share their fate texts.
      EXPECT_TRUE(hasText("fate" + std::to_string(fate.index) + "_" + std::to_string(row->heroType()))) << id;
      EXPECT_FALSE(fate.actives.empty()) << "hero " << id << " fate " << fate.index;
      if (fate.type == 1) {
        EXPECT_FALSE(fate.effect.first.empty() || fate.effect.second.empty()) << id;
      }
      for (const FateItemActivation& a : fate.actives) {
        EXPECT_TRUE(isHeroType(a.cardId)) << "hero " << id << " fate " << fate.index;
        // The type decides how param is read: a rarity for 1, a skin id for 2. A skin must also
        // belong to the partner the condition names, or the two could not be met together.
        if (a.type == 1) {
          EXPECT_GE(a.param, ERarity::Green) << id;
          EXPECT_LE(a.param, ERarity::Golden) << id;
        } else if (a.type == 2) {
          const HeroSkinPrototype* skin = TableOf<HeroSkinPrototype>::get(a.param);
          ASSERT_NE(skin, nullptr) << "hero " << id << " fate " << fate.index;
          EXPECT_EQ(skin->cardID, a.cardId) << "hero " << id;
        } else {
          // A partner is of a rarity or wears a skin; no other condition can ever be met.
          ADD_FAILURE() << "hero " << id << " fate " << fate.index << ": condition of type " << a.type;
        }
      }
    }
  }
  // Each hero was found to have a row, so equal sizes mean that no fate row is left over for an
  // unknown hero.
  EXPECT_EQ(TableOf<FateSystemPrototype>::size(), TableOf<HeroPrototype>::size());
}

TEST_F(DataSetCards, AdvancementLeadsToTheNextRankOfTheSameHero) {
  const WorldParPrototype& world = WorldParPrototype::shared();
  for (const auto& [id, evo] : TableOf<HeroEvoPrototype>::getDBTableInstance()) {
    const HeroPrototype* from = TableOf<HeroPrototype>::get(id);
    const HeroPrototype* to = TableOf<HeroPrototype>::get(evo.evoTarget);
    ASSERT_NE(from, nullptr) << id;
    ASSERT_NE(to, nullptr) << id;
    // Same type and a rarity one higher, as from 500111 to 500112; a target of another type would
    // turn the card into a different hero.
    EXPECT_EQ(evo.evoTarget / 100, id / 100) << id;
    EXPECT_EQ(to->rarity, from->rarity + 1) << id;
    // The level asked for must be within the cap of the rank being left, or the card could never
    // advance.
    EXPECT_LE(evo.mincardlv, world.getCardMaxLv(static_cast<ERarity::Enum>(from->rarity))) << id;
    // The first material is required; in the other slots an id of 0 means unused.
    EXPECT_NE(evo.materials[0].id, 0) << id;
    for (const auto& m : evo.materials) {
      if (m.id != 0) {
        // Materials name hero types such as 5001, not the ids of single ranks.
        EXPECT_TRUE(isHeroType(m.id)) << "advancement " << id;
      }
    }
  }
}

TEST_F(DataSetCards, ExperienceRowsReachTheHighestCardLevel) {
  int highest = WorldParPrototype::shared().getCardMaxLv(ERarity::Special);
  // Without this a maximum of 0 would skip the loop and let the test pass unchecked.
  EXPECT_GT(highest, 0);
  for (int level = 1; level <= highest; ++level) {
    // Runs each rarity up to the Special maximum, even those whose own cap may be lower, so the
    // rows must have no gap in any column.
    for (int rarity = ERarity::Green; rarity <= ERarity::Special; ++rarity) {
      EXPECT_GT(HeroExpPrototype::getLevelUpExp(static_cast<ERarity::Enum>(rarity), level), 0) << level;
      EXPECT_GT(HeroExpPrototype::getOfferExp(static_cast<ERarity::Enum>(rarity), level), 0) << level;
    }
  }
}

TEST_F(DataSetCards, EveryHeroTypeHasAHandbookPageWithRealMaps) {
  for (const auto& [id, hero] : TableOf<HeroPrototype>::getDBTableInstance()) {
    EXPECT_TRUE(hasRow<CardCategoryPrototype>(id / 100)) << "hero " << id;
  }
  // The reverse direction: a page must belong to a hero. Looking for rank 11 is enough, since the
  // first test requires the other ranks of a type.
  for (const auto& [type, page] : TableOf<CardCategoryPrototype>::getDBTableInstance()) {
    EXPECT_TRUE(hasRow<HeroPrototype>(type * 100 + 11)) << "page " << type;
    EXPECT_FALSE(page.dropWays.empty()) << "page " << type;
    for (const auto& [way, value] : page.dropWays)
      expectDropWay("handbook", way, value, "page " + std::to_string(type));
  }
}
