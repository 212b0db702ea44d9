/*
 * Checks e-mail matching against the whole text: a space before or after an otherwise good
 * address, an empty local part, doubled dots or a domain without a dot must each fail.
 */
#include "base/RegexHelper.h"

#include <gtest/gtest.h>

TEST(RegexHelper, MatchEMailTakesTheWholeText) {
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {
      {"player@example.com", true},
      {"first.last@mail.co.uk", true},
      {"a_b@c.d", true},
      {"player@example", false},
      {"@example.com", false},
      {"player@@example.com", false},
      {" player@example.com", false},
      {"player@example.com ", false},
      {"", false},
      {"a..b@c.d", false},
  };
  RegexHelper helper;
  for (const auto& c : cases) EXPECT_EQ(helper.matchEMail(c.text), c.expected) << c.text;
}
