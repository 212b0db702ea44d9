/*
 * Checks the attribute set of equipment, from storing and reading single values to joining them
 * with their localised labels.
 */
#include "data/EquipAttribute.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

TEST(EquipAttribute, ZeroIsIgnoredAndOtherValuesOverwrite) {
  EquipAttribute a;
  a.setAttr("at_AP", 12);
  a.setAttr("at_AP", 0);
  EXPECT_DOUBLE_EQ(a.getAttr("at_AP"), 12);
  a.setAttr("at_AP", -3.5);
  EXPECT_DOUBLE_EQ(a.getAttr("at_AP"), -3.5);
  EXPECT_DOUBLE_EQ(a.getAttr("at_MR"), 0);
  // Reading the unset at_MR gave 0 without adding an entry, so at_AP is still the only one.
  EXPECT_EQ(a.values().size(), 1u);
}

TEST(EquipAttribute, LinesPutTheValueAfterTheFirstHashOfTheLabel) {
  data_testing::loadTexts(R"({"a": {"stringId": "equipattr_at_AD", "zh": "Attack #"},
                             "b": {"stringId": "equipattr_at_CCD", "zh": "Crit #x# damage"}})");
  EquipAttribute a;
  a.setAttr("at_AD", 35.7);
  a.setAttr("at_CCD", 0.3);
  a.setAttr("at_HP", 120);
  // 35.7 is cut to 35, not rounded, and 0.3 is shown as 30%. No text is loaded for at_HP, so its
  // plain name and a hash stand in for the label.
  EXPECT_EQ(a.getAttributes(false), (std::vector<std::string>{"Attack #35", "Crit #30%x# damage", "at_HP#120"}));
  EXPECT_EQ(a.getAttributes(true), (std::vector<std::string>{"35", "30%", "120"}));
}
