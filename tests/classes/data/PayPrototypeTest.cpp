/*
 * Fills the pay table or reads one row from JSON, then checks the lookup by type and the fields
 * taken from a row.
 */
#include "data/PayPrototype.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

TEST(PayPrototype, FindByTypeFollowsFileOrderNotIdOrder) {
  fillTable<PayPrototype>(parseRapid(R"([{"iD": 9, "type": 201}, {"iD": 3, "type": 201}, {"iD": 5, "type": 200}])"));
  // Ids 9 and 3 both have type 201; 9 wins because it stands first in the file, although 3 is
  // smaller.
  EXPECT_EQ(PayPrototype::findByType(201)->getId(), 9);
  EXPECT_EQ(PayPrototype::findByType(200)->getId(), 5);
  EXPECT_EQ(PayPrototype::findByType(204), nullptr);
}

TEST(PayPrototype, ReadsTheOfferAndLeavesThePriceTextEmpty) {
  auto pay = readRow<PayPrototype>(
      R"({"iD": 1, "coin": 60, "money": 6, "discount": 0.9, "seat": 2, "present": 6,
          "product_ID_IOS": "gems.60", "product_ID_google": "gems_60"})");
  ASSERT_TRUE(pay);
  EXPECT_EQ(pay->coin, 60);
  EXPECT_EQ(pay->money, 6);
  EXPECT_FLOAT_EQ(pay->discount, 0.9f);
  // The row has no type member, so the field reads 0.
  EXPECT_EQ(pay->type, 0);
  EXPECT_EQ(pay->present, 6);
  EXPECT_EQ(pay->product_ID_IOS, "gems.60");
  EXPECT_EQ(pay->product_ID_google, "gems_60");
  // No member of the row supplies this text.
  EXPECT_EQ(pay->storePriceText, "");
}
