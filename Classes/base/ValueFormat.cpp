/*
 * Turns values into what a player or a layout calculation needs: attribute numbers into text,
 * direction words into tile steps, and design points into inches. Attribute names pick the format
 * from two fixed sets, and a name in neither is shown as a whole number.
 */
#include "base/ValueFormat.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include "engine/base/Log.h"
#include "engine/scene/Stage.h"

namespace {

// Matched exactly, including case. A name missing here would show a ratio such as 0.25 as "0"
// instead of "25%".
const std::set<std::string> kPercentNames = {"aD_P",     "aR_P",     "aS_P",     "at_AP_P",  "at_HE_P",  "at_IAD_P",
                                             "at_IAP_P", "at_IAR_P", "at_IMR_P", "at_ITD_P", "at_RAD_P", "at_RAP_P",
                                             "at_RTD_P", "ba_AD_P",  "ba_AR_P",  "ba_AS_P",  "ba_HP_P",  "ba_MR_P",
                                             "ba_MS_P",  "mR_P",     "mS_P",     "hP_P",     "at_CCD"};
const std::set<std::string> kTwoDecimalNames = {"at_AS", "ba_AS"};

// Truncation toward zero that stays defined for values from a table that do not fit an int.
long long truncated(float value) {
  // NaN must go first: fmin and fmax would ignore it and return the limit instead.
  if (std::isnan(value)) return 0;
  const double limit = static_cast<double>(std::numeric_limits<int>::max());
  // Clamped as a double, which holds both int limits exactly where a float does not. Infinity
  // gives 2147483647, and -3.7 gives -3.
  return static_cast<long long>(std::fmax(-limit - 1, std::fmin(limit, std::trunc(static_cast<double>(value)))));
}

}  // namespace

std::string formatEquipAttributeValue(std::string name, float value) {
  // Enough for the longest case, the largest float with two decimals: a sign, 39 digits, the point
  // and two more digits.
  char buffer[64];
  if (kPercentNames.count(name))
    std::snprintf(buffer, sizeof buffer, "%.0f%%", static_cast<double>(value * 100));
  else if (kTwoDecimalNames.count(name))
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  else
    std::snprintf(buffer, sizeof buffer, "%lld", truncated(value));
  engine::Log::logf(engine::LogLevel::Debug, "game", "attribute %s: %s", name.c_str(), buffer);
  return buffer;
}

engine::Point directionToDelta(std::string direction) {
  if (direction == "Left") return {-1, 0};
  if (direction == "Right") return {1, 0};
  if (direction == "Up") return {0, -1};
  if (direction == "Down") return {0, 1};
  // Also reached by other spellings such as "left", which then mean no step.
  return {0, 0};
}

float convertDistanceFromPointToInch(float points) {
  const engine::View& view = engine::View::shared();
  // Uses the mean of the two scales: 100 points at scales 1.5 and 2.5 are 200 pixels, which at 200
  // dpi make 1 inch.
  return points * (view.scaleX() + view.scaleY()) / 2 / view.dpi();
}
