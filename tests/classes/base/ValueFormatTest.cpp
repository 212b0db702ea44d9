/*
 * Covers the text for equipment attributes, tile steps for direction names, and the conversion
 * from points to inches. Attribute and direction names are matched by case, and an unknown one
 * falls back to a whole number or to no step.
 */
#include "base/ValueFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/Stage.h"
#include "tests/support/LogCapture.h"

// The name picks the form: percent, two decimals, or a whole number cut towards zero. "AD_P"
// differs from "aD_P" in case only, so 0.5 is treated as a plain number and gives "0".
TEST(ValueFormat, AttributeKindsByName) {
  struct Case {
    const char* name;
    float value;
    const char* expected;
  } cases[] = {
      {"aD_P", 0.3f, "30%"},     {"at_CCD", 1.5f, "150%"}, {"hP_P", 0.125f, "12%"}, {"at_AS", 1.5f, "1.50"},
      {"ba_AS", 0.333f, "0.33"}, {"hp", 123.9f, "123"},    {"hp", -123.9f, "-123"}, {"AD_P", 0.5f, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatEquipAttributeValue(c.name, c.value), c.expected) << c.name;
}

// Converting NaN or an out-of-range float to int is undefined in C++, so NaN must give 0 and large
// values must stop at the int limits.
TEST(ValueFormat, WholeNumbersOfValuesOutsideAnIntStayDefined) {
  EXPECT_EQ(formatEquipAttributeValue("hp", std::numeric_limits<float>::quiet_NaN()), "0");
  EXPECT_EQ(formatEquipAttributeValue("hp", 1e20f), "2147483647");
  EXPECT_EQ(formatEquipAttributeValue("hp", -1e20f), "-2147483648");
}

TEST(ValueFormat, AttributeTextIsLogged) {
  testing_support::LogCapture log;
  formatEquipAttributeValue("aR_P", 0.25f);
  EXPECT_TRUE(log.containsText("25%"));
}

TEST(ValueFormat, DirectionsGiveTileSteps) {
  struct Case {
    const char* name;
    engine::Point step;
  } cases[] = {{"Left", {-1, 0}}, {"Right", {1, 0}}, {"Up", {0, -1}}, {"Down", {0, 1}}, {"up", {0, 0}}, {"", {0, 0}}};
  for (const auto& c : cases) EXPECT_EQ(directionToDelta(c.name), c.step) << c.name;
}

TEST(ValueFormat, PointsToInchesUseTheViewScaleAndDpi) {
  engine::View& view = engine::View::shared();
  view.setDesignFixedWidth(640, 960);
  view.setFrameSize(1280, 1920);
  view.setDpi(320);
  // A 1280 wide frame over a 640 wide design gives scale 2, so 160 points are 320 pixels, one inch
  // at 320 dpi.
  EXPECT_FLOAT_EQ(convertDistanceFromPointToInch(160), 160 * view.scaleX() / 320);
  EXPECT_FLOAT_EQ(convertDistanceFromPointToInch(160), 1.0f);
}
