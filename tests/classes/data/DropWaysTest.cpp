/*
 * Checks how handbook pages for heroes and for equipment turn numbered dropway and value columns
 * into one list of pairs. The same page text serves both row types, each taking its id from its
 * own key.
 */
#include "data/DropWays.h"

#include <gtest/gtest.h>

#include "data/CardCategoryPrototype.h"
#include "data/EquipBookPrototype.h"
#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

// Ways 1 and 3 are kept. Way 2 is dropped for its number "0" although it has a value, and way 4,
// whose number is not a string, does not reach the list either.
const char* const kPage =
    R"({"config": 5001, "equipid": 400001, "type": 2, "dropway1": "3", "value1": "100",
        "dropway2": "0", "value2": "7", "dropway3": "5", "value3": "12", "dropway4": 6, "value4": "1"})";

}  // namespace

TEST(DropWays, HeroPagesKeepTheWaysWhoseNumberIsNotZero) {
  auto page = readRow<CardCategoryPrototype>(kPage);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->getId(), 5001);
  EXPECT_EQ(page->type, 2);
  ASSERT_EQ(page->dropWays.size(), 2u);
  EXPECT_EQ(page->dropWays[0], std::make_pair(static_cast<ECardDropWay::Enum>(3), 100));
  // Kept ways close up, so the third way of the page stands at index 1.
  EXPECT_EQ(page->dropWays[1], std::make_pair(static_cast<ECardDropWay::Enum>(5), 12));
}

TEST(DropWays, EquipmentPagesReadTheirWaysTheSameWay) {
  auto page = readRow<EquipBookPrototype>(kPage);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->getId(), 400001);
  ASSERT_EQ(page->dropWays.size(), 2u);
  EXPECT_EQ(page->dropWays[1], std::make_pair(static_cast<EEquipDropWay::Enum>(5), 12));
}

TEST(DropWays, APageWithoutWaysHasNone) {
  auto page = readRow<CardCategoryPrototype>(R"({"config": 5002})");
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->dropWays.empty());
  EXPECT_EQ(page->type, 0);
}
