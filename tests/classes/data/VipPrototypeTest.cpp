/*
 * Parses single JSON rows and checks the resulting fields, including those whose key is absent or
 * has the wrong type.
 */
#include "data/VipPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

TEST(VipPrototype, SaleLimitsAreKeyedByTheDecimalGroupName) {
  auto vip = readRow<VipPrototype>(R"({"viplevel": 3, "saleLimit": {"1": 5, "3": 2, "4": "many"}})");
  ASSERT_TRUE(vip);
  // The text "many" is no number, so group 4 is dropped while the rest of the row still loads.
  EXPECT_EQ(vip->saleLimit, (std::map<int, int>{{1, 5}, {3, 2}}));
}

TEST(VipPrototype, ReadsTheLevelsAllowances) {
  auto vip = readRow<VipPrototype>(
      R"({"viplevel": 2, "competition": 7, "energybuying": 3, "pkpointbuying": 2, "fightrate": 4,
          "recharge": 500, "skiptime": 10, "towercount": 1, "servergachacount": 9, "saleLimit": [1]})");
  ASSERT_TRUE(vip);
  EXPECT_EQ(vip->getId(), 2);
  EXPECT_EQ(vip->competition, 7);
  EXPECT_EQ(vip->energybuying, 3);
  EXPECT_EQ(vip->fightrate, 4);
  EXPECT_EQ(vip->recharge, 500);
  EXPECT_EQ(vip->skiptime, 10);
  EXPECT_EQ(vip->servergachacount, 9);
  // The row has no "control" key. Its saleLimit is an array instead of an object and reads as no
  // limits.
  EXPECT_EQ(vip->control, 0);
  EXPECT_TRUE(vip->saleLimit.empty());
}
