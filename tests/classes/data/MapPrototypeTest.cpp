/*
 * Reads single map rows from JSON and checks which members feed the icon list and how name keys
 * turn into texts.
 */
#include "data/MapPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

TEST(MapPrototype, DropIconsAreTheTextsOfMembersBeginningWithDropIcon) {
  // Four members are left out: "0" and the empty text are skipped as no icon, dropIcon4 is a
  // number, and bigdropIcon does not begin with dropIcon.
  auto map = readRow<MapPrototype>(
      R"({"iD": 100, "levelname": "map100", "levelDescribe": "map100desc", "dropIcon1": "0",
          "dropIcon2": "Icon_sword", "dropIcon3": "", "bigdropIcon": "Icon_no", "dropIcon4": 400001,
          "dropIconX": "Icon_shield"})");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->dropIcons, (std::vector<std::string>{"Icon_sword", "Icon_shield"}));
}

TEST(MapPrototype, ReadsItsRulesAndLocalisesItsKeys) {
  loadTexts(R"({"a": {"stringId": "map100", "zh": "Green Meadow"}})");
  auto map = readRow<MapPrototype>(
      R"({"iD": 101, "type": 1, "regionID": 2, "levelname": "map100", "levelDescribe": "map100desc",
          "pre_level": 100, "prelv2": 3, "consume": 2, "dailyRule": 5, "dailyfinish": 3, "lvRule": 8})");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->regionID, 2);
  EXPECT_EQ(map->pre_level, 100);
  EXPECT_EQ(map->dailyRule, 5);
  EXPECT_EQ(map->lvRule, 8);
  EXPECT_TRUE(map->dropIcons.empty());
  EXPECT_EQ(map->getLocalizedName(), "Green Meadow");
  // No text was loaded for this key, so the key itself comes back.
  EXPECT_EQ(map->getLocalizedDesc(), "map100desc");
}
