#include "data/EquipAttribute.h"

#include <gtest/gtest.h>

TEST(EquipAttribute, ZeroIsIgnoredAndOtherValuesOverwrite) {
  EquipAttribute a;
  a.setAttr("at_AP", 12);
  a.setAttr("at_AP", 0);
  EXPECT_DOUBLE_EQ(a.getAttr("at_AP"), 12);
  a.setAttr("at_AP", -3.5);
  EXPECT_DOUBLE_EQ(a.getAttr("at_AP"), -3.5);
  EXPECT_DOUBLE_EQ(a.getAttr("at_MR"), 0);
  EXPECT_EQ(a.values().size(), 1u);
}
