/*
 * Checks that equipment pieces compare by id alone and take rarity and icon from the table row
 * their equipId names. A default piece counts as null until it is given an id.
 */
#include "data/Equip.h"

#include <gtest/gtest.h>

#include "data/EquipPrototype.h"
#include "data/Item.h"
#include "engine/ui/Texture.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/support/FixtureResources.h"

using namespace data_testing;

TEST(Equip, NullPieceAndNullItemAreEmptyAndEqualityIsById) {
  EXPECT_TRUE(Equip().isNull());
  EXPECT_TRUE(Equip::Null().isNull());
  EXPECT_TRUE(Equip().getAttribute().values().empty());
  Equip a;
  a.id = 5;
  Equip b;
  b.id = 5;
  // The pieces now differ in equipLevel, so the equality below holds only if that field stays out
  // of the comparison.
  b.equipLevel = 3;
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a.isNull());
  EXPECT_TRUE(Item::Null().isNull());
  EXPECT_TRUE(Item(4, 100001, 2) == Item(4, 100002, 1));
  EXPECT_FALSE(Item(4, 100001, 2).isNull());
}

TEST(Equip, RarityAndIconComeFromTheEquipmentRow) {
  testing_support::FixtureResources resources("classes/data");
  fillTable<EquipPrototype>(parseRapid(R"([{"iD": 400001, "itemName": "herb", "equipRarity": 3}])"));
  Equip piece;
  piece.equipId = 400001;
  piece.getAttribute().setAttr("at_HP", 10);
  EXPECT_EQ(piece.getRarity(), ERarity::Purple);
  ASSERT_NE(piece.getIconTexture(), nullptr);
  EXPECT_EQ(piece.getIconTexture()->path(), resources.root() + "herb.png");
  EXPECT_EQ(piece.getAttributes(true).size(), 1u);
  // No row has id 400009, so the same piece must now fall back to None and a null icon rather than
  // keep what 400001 gave.
  piece.equipId = 400009;
  EXPECT_EQ(piece.getRarity(), ERarity::None);
  EXPECT_EQ(piece.getIconTexture(), nullptr);
}
