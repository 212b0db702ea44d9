/*
 * The JSON carries no iD, so 100007 can only come from mapID 100 and mappointID 7, by the formula
 * calcId applies.
 */
#include "data/PveAllPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

TEST(PveAllPrototype, IdIsMapTimesThousandPlusPoint) {
  EXPECT_EQ(PveAllPrototype::calcId(12, 5), 12005);
  auto point = readRow<PveAllPrototype>(R"({"mapID": 100, "mappointID": 7, "formation": 3, "sceneId": "forest"})");
  ASSERT_TRUE(point);
  EXPECT_EQ(point->getId(), 100007);
  EXPECT_EQ(point->formation, 3);
  EXPECT_EQ(point->sceneId, "forest");
}
