/*
 * Feeds small JSON texts to loadFromJson and reads the static table back. A row's id is its place
 * in the list, counted from one, so an entry that cannot be read must still take its place. A load
 * also replaces whatever the table held before.
 */
#include "data/ContinueRewardPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

using Table = DBTableBase<ContinueRewardPrototype, int>;

}  // namespace

TEST(ContinueRewardPrototype, RowsAreKeyedByTheirPositionFromOne) {
  ContinueRewardPrototype::loadFromJson(parseRapid(
      R"([{"addup": 1, "rewardtype": 1, "rewardID": 999999, "number": 500}, 7, {"addup": 3, "number": 2}])"));
  EXPECT_EQ(Table::size(), 3u);
  EXPECT_EQ(Table::findByID(1)->rewardID, 999999);
  EXPECT_EQ(Table::findByID(1)->number, 500);
  EXPECT_EQ(Table::findByID(2)->addup, 0);  // not an object: a row of zeros keeps the positions
  EXPECT_EQ(Table::findByID(3)->getId(), 3);
  EXPECT_EQ(ContinueRewardPrototype::getMaxRewardDay(), 3);
}

TEST(ContinueRewardPrototype, LoadingEmptiesTheTableFirst) {
  ContinueRewardPrototype::loadFromJson(parseRapid(R"([{"addup": 1}, {"addup": 2}])"));
  // A root that is no list still counts as a load: both rows of the first call go and the highest
  // day reads 0.
  ContinueRewardPrototype::loadFromJson(parseRapid(R"({"not": "a list"})"));
  EXPECT_EQ(Table::size(), 0u);
  EXPECT_EQ(ContinueRewardPrototype::getMaxRewardDay(), 0);
}
