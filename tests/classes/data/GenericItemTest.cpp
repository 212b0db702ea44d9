/*
 * Checks the common view of items, pieces, recipes, equipment, heroes, NPCs and skins. An id picks
 * one table by its range, and the row found there answers for its name, description, rarity, icon
 * and card art. Some rows draw on other tables for these answers, so the fixture loads them all
 * together. Pictures go through the shared texture cache, whose call counter shows whether it was
 * asked at all.
 */
#include "data/GenericItem.h"

#include <gtest/gtest.h>

#include "data/EquipPrototype.h"
#include "data/FormulaCombinePrototype.h"
#include "data/HeroPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/ItemPrototype.h"
#include "data/L10NPrototype.h"
#include "data/NpcPrototype.h"
#include "data/PiecePrototype.h"
#include "data/Singleton.h"
#include "engine/ui/Textures.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/support/FixtureResources.h"

using namespace data_testing;

namespace {

class GenericItemTest : public ::testing::Test {
 protected:
  // Loading only the table under test would change the answers: recipe 200001 shows the rarity of
  // equipment 400001, and hero 500111 needs its skin row for the icon.
  void SetUp() override {
    Singleton<L10NPrototype>::getSingleton()->loadFromJson(rapidFixture("localization.json"));
    fillTable<ItemPrototype>(rapidFixture("item.json"));
    fillTable<PiecePrototype>(rapidFixture("formula.json"));
    fillTable<FormulaCombinePrototype>(rapidFixture("formula_combine.json"));
    fillTable<EquipPrototype>(rapidFixture("equip.json"));
    fillTable<HeroPrototype>(rapidFixture("card.json"));
    fillTable<NpcPrototype>(rapidFixture("npc.json"));
    fillTable<HeroSkinPrototype>(rapidFixture("skin.json"));
  }
};

// The itemId is the expected answer of getItemId, which need not be the row's own id: recipe
// 200001 gives 400001, and equipment 400001 gives 0.
struct Shown {
  int id;
  const char* name;
  const char* desc;
  int rarity;
  const char* icon;
  int itemId;
};

}  // namespace

TEST_F(GenericItemTest, TheIdRangeAloneChoosesTheTable) {
  // A miss must give null, whether the number merely has no row, as 150000 and 999997 do in
  // item.json, or is zero or negative.
  const std::pair<int, bool> cases[] = {
      {100001, true},  {999999, true},  {999998, true}, {999997, false}, {999996, false}, {200001, true},
      {300001, true},  {400001, true},  {500111, true}, {600001, true},  {800101, true},  {700000, false},
      {799999, false}, {150000, false}, {0, false},     {-1, false},
  };
  for (const auto& [id, found] : cases) {
    const GenericItem* row = GenericItem::getGenericItem(id);
    EXPECT_EQ(row != nullptr, found) << id;
    if (row) {
      // Guards against a lookup that finds some row, but the wrong one.
      EXPECT_EQ(row->getId(), id);
    }
  }
}

TEST_F(GenericItemTest, AMissInTheRangesTableIsAMissEvenWhenAnotherTableHasTheNumber) {
  // Stores a copy of an NPC row under 150000. A search through one table after another would find
  // it, so the null below shows that the range decides where to look.
  TableOf<NpcPrototype>::addData(150000, *TableOf<NpcPrototype>::findByID(600001));
  EXPECT_EQ(GenericItem::getGenericItem(150000), nullptr);
}

TEST_F(GenericItemTest, EachKindShowsItsNameRarityAndIcon) {
  // Names without a loaded text show their key, as in itemname300001. Recipe 200003 points to
  // 409999, which equip.json lacks, so name and icon are empty and rarity is 0, yet getItemId
  // still gives 409999. Hero 500311 has no skin row: it loses its icon but keeps its own rarity 3.
  const Shown cases[] = {
      {100001, "Healing Herb", "Restores a little life.", 0, "herb.png", 100001},
      {300001, "itemname300001", "", 3, "piece_sword.png", 300001},
      {300002, "itemname300002", "", 0, "piece_lost.png", 300002},
      {200001, "itemname200001", "", 3, "recipe_sword.png", 400001},
      {200003, "", "", 0, "", 409999},
      {400001, "Iron Sword", "", 3, "sword.png", 0},
      {500111, "Ardan", "", 1, "Icon_ardan.png", 500111},
      {500311, "cardname899999", "", 3, "", 500311},
      {800101, "Ardan the Bold", "", 0, "Icon_ardan.png", 800101},
      {600001, "Goblin", "A small goblin.", 2, "CCBPublish/Textures/Avatar/Avatar_Icon/Icon_0goblin.png", 600001},
  };
  for (const Shown& c : cases) {
    const GenericItem* row = GenericItem::getGenericItem(c.id);
    // The row is dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->getLocalizedName(), c.name) << c.id;
    EXPECT_EQ(row->getLocalizedDesc(), c.desc) << c.id;
    EXPECT_EQ(row->getRarity(), c.rarity) << c.id;
    EXPECT_EQ(row->getIconFileName(), c.icon) << c.id;
    EXPECT_EQ(row->getItemId(), c.itemId) << c.id;
  }
}

TEST_F(GenericItemTest, CardArtNamesCarryTheRarityDigits) {
  // The digits come from the rarity asked for, not from the row: 500111 has rarity 1, but asking
  // for 4 gives Card_ardan04.png. NPC 600002 gets a name without digits. Kinds without card art,
  // and a hero whose skin row is missing, give an empty name.
  const std::tuple<int, int, const char*> cases[] = {
      {800101, 3, "CCBPublish/Textures/Avatar/Avatar_card/Card_ardan03.png"},
      {500111, 4, "CCBPublish/Textures/Avatar/Avatar_card/Card_ardan04.png"},
      {600001, 3, "CCBPublish/Textures/Avatar/Avatar_card/Card_0goblin03.png"},
      {600002, 3, "CCBPublish/Textures/Avatar/Avatar_card/Card_orc.png"},
      {500311, 3, ""},
      {100001, 3, ""},
      {400001, 3, ""},
  };
  for (const auto& [id, rarity, name] : cases) {
    EXPECT_EQ(GenericItem::getGenericItem(id)->getAvatarFileName(static_cast<ERarity::Enum>(rarity)), name) << id;
  }
}

TEST_F(GenericItemTest, OnlyRecipePiecesArePieces) {
  EXPECT_TRUE(GenericItem::getGenericItem(300001)->isPiece());
  EXPECT_FALSE(GenericItem::getGenericItem(400001)->isPiece());
  EXPECT_FALSE(GenericItem::getGenericItem(200001)->isPiece());
  EXPECT_FALSE(GenericItem::getGenericItem(100001)->isPiece());
}

TEST_F(GenericItemTest, ItemRowsKeepTheirMembers) {
  const ItemPrototype* ticket = TableOf<ItemPrototype>::findByID(100002);
  ASSERT_NE(ticket, nullptr);
  EXPECT_EQ(ticket->type, 4);
  EXPECT_EQ(ticket->useType, 8);
  EXPECT_EQ(ticket->showtype, 4);
  EXPECT_EQ(ticket->consumption, 0);
}

TEST_F(GenericItemTest, IconTextureComesFromTheTextureCacheByIconName) {
  // Has to outlive the lookups below; the expected path is built from its root.
  testing_support::FixtureResources resources("classes/data");
  engine::Texture* herb = GenericItem::getGenericItem(100001)->getIconTexture();
  ASSERT_NE(herb, nullptr);
  EXPECT_EQ(herb->path(), resources.root() + "herb.png");
  EXPECT_NE(GenericItem::getGenericItem(600001)->getIconTexture(), nullptr);
  EXPECT_EQ(GenericItem::getGenericItem(100002)->getIconTexture(), nullptr);  // no such picture
}

TEST_F(GenericItemTest, AnEmptyIconNameGivesNullWithoutAskingTheCache) {
  // The cache is shared and its counter keeps running across tests, so the check compares before
  // and after instead of expecting zero.
  int calls = engine::Textures::shared().addCalls();
  EXPECT_EQ(GenericItem::getGenericItem(200003)->getIconTexture(), nullptr);  // a recipe without its item row
  EXPECT_EQ(GenericItem::getGenericItem(500311)->getIconTexture(), nullptr);  // a hero without its skin row
  EXPECT_EQ(engine::Textures::shared().addCalls(), calls);
}

TEST_F(GenericItemTest, CardArtTexturesOfSkinsHeroesAndNpcs) {
  testing_support::FixtureResources resources("classes/data");
  EXPECT_NE(GenericItem::getGenericItem(800101)->getAvatarTexture(ERarity::Purple), nullptr);
  EXPECT_NE(GenericItem::getGenericItem(500111)->getAvatarTexture(ERarity::Purple), nullptr);
  // Rarity is part of the file name, so Golden asks for a different picture than Purple, and one
  // that cannot be loaded gives null.
  EXPECT_EQ(GenericItem::getGenericItem(500111)->getAvatarTexture(ERarity::Golden), nullptr);
  EXPECT_EQ(GenericItem::getGenericItem(500311)->getAvatarTexture(ERarity::Purple), nullptr);
  EXPECT_EQ(GenericItem::getGenericItem(600002)->getAvatarTexture(ERarity::Purple), nullptr);
  // Item 100001 has an empty card art name, so its lookup must return null before it reaches the
  // cache and leave the counter as it is.
  int calls = engine::Textures::shared().addCalls();
  EXPECT_EQ(GenericItem::getGenericItem(100001)->getAvatarTexture(ERarity::Purple), nullptr);
  EXPECT_EQ(engine::Textures::shared().addCalls(), calls);
}
