/*
 * Checks how a skin row turns its JSON bonuses into display lines, which skins are listed for a
 * hero type, and when a row is refused. Bonuses are kept in attributeMap under their JSON key, and
 * getAttributes makes a pair of label and value from each one that is not zero.
 */
#include "data/HeroSkinPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"
#include "tests/support/LogCapture.h"

using namespace data_testing;

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// A row without its animation names is skipped, so tests about other members include these.
const char* const kNames =
    R"("skinName": "s", "greenanimationName": "g", "blueanimationName": "b", "purpleanimationName": "p",
       "goldenanimationName": "o", "specialanimationName": "x")";

// The extra members are appended directly after the names, so they must begin with a comma.
std::string skinJson(const std::string& members) { return std::string("{") + kNames + members + "}"; }

}  // namespace

TEST(HeroSkinPrototype, AttributeLinesUseWholeNumbersOrPercentagesByKey) {
  loadTexts(R"({"a": {"stringId": "equipattr_at_LS", "zh": "Life steal #"},
               "b": {"stringId": "equipattr_ba_AD_P", "zh": "Attack #bonus#"}})");
  // Values are cut toward zero, not rounded: 12.7 gives 12, -3.9 gives -3, and 0.155 under a key
  // ending in _P gives 15%. Only the first # of a text is removed.
  auto skin = readRow<HeroSkinPrototype>(skinJson(R"(, "at_LS": 12.7, "ba_AD_P": 0.155, "at_CC": -3.9, "mS_P": 0.5)"));
  ASSERT_TRUE(skin);
  // Byte order of the keys: "at_CC" < "at_LS" < "ba_AD_P" < "mS_P".
  EXPECT_EQ(
      skin->getAttributes(),
      (Lines{{"equipattr_at_CC", "-3"}, {"Life steal ", "12"}, {"Attack bonus#", "15%"}, {"equipattr_mS_P", "50%"}}));
}

TEST(HeroSkinPrototype, AllZeroBonusesGiveNoLinesButStayInTheMap) {
  auto skin = readRow<HeroSkinPrototype>(skinJson(R"(, "at_LS": 0)"));
  ASSERT_TRUE(skin);
  EXPECT_TRUE(skin->getAttributes().empty());
  // The map holds an entry for all 26 bonus keys, although the JSON named just one.
  EXPECT_EQ(skin->attributeMap.size(), 26u);
  EXPECT_FLOAT_EQ(skin->attributeMap.at("hP_P"), 0.0f);
}

TEST(HeroSkinPrototype, PriceAndVipDefaultToZero) {
  auto skin = readRow<HeroSkinPrototype>(skinJson(R"(, "cardID": 5001, "vipBuy": "2")"));
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->cardID, 5001);
  EXPECT_EQ(skin->price, 0);
  // The JSON gives "2" as a string, which is not converted, so the default stays.
  EXPECT_EQ(skin->vipBuy, 0);
}

TEST(HeroSkinPrototype, SkinListOfAHeroTypeIsAppendedInIdOrder) {
  fillTable<HeroSkinPrototype>(rapidFixture("skin.json"));
  std::vector<int> out{7};
  // Returns the size of the whole list, not the number added: one entry was there and two were
  // appended. Type 4242 adds nothing and still gives 3.
  EXPECT_EQ(HeroSkinPrototype::getSkinListByCategory(5001, out), 3);
  EXPECT_EQ(out, (std::vector<int>{7, 800101, 800102}));
  EXPECT_EQ(HeroSkinPrototype::getSkinListByCategory(4242, out), 3);
}

TEST(HeroSkinPrototype, ASkinWithoutAnAnimationNameIsSkipped) {
  testing_support::LogCapture log;
  auto skin = readRow<HeroSkinPrototype>(
      R"({"iD": 800999, "skinName": "s", "greenanimationName": "g", "blueanimationName": "b",
          "purpleanimationName": "p", "goldenanimationName": "o"})");
  // The row is refused as a whole, and the log names both its id and the missing member.
  EXPECT_FALSE(skin);
  EXPECT_TRUE(log.containsText("HeroSkinPrototype row 800999 skipped"));
  EXPECT_TRUE(log.containsText("specialanimationName"));
}
