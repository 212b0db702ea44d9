/*
 * Pins the string helpers through tables of inputs and expected results. The UTF-8 cases share one
 * rule: a well-formed sequence is one character, while each byte of a broken one counts alone, so
 * counting and trimming agree on damaged text.
 */
#include "base/StringUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
const std::string kHan = "\xE4\xB8\xAD";  // one three-byte character
}

TEST(StringUtil, ItostrWritesDecimal) {
  EXPECT_EQ(itostr(0), "0");
  EXPECT_EQ(itostr(-42), "-42");
  EXPECT_EQ(itostr(2147483647), "2147483647");
}

TEST(StringUtil, SplitDropsEmptyPieces) {
  using V = std::vector<std::string>;
  // Each character of the second argument is a separator by itself, so both the comma and the
  // semicolon cut here.
  EXPECT_EQ(split(",a,,b;c,", ",;"), (V{"a", "b", "c"}));
  EXPECT_EQ(split("abc", ","), (V{"abc"}));
  EXPECT_EQ(split(",,", ","), V{});
  EXPECT_EQ(split("", ","), V{});
  // With no separators nothing can cut, so the text comes back as one piece.
  EXPECT_EQ(split("a b", ""), (V{"a b"}));
}

TEST(StringUtil, IsNumberAcceptsOnlyAsciiDigits) {
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {{"", false}, {"-1", false}, {"007", true}, {"12 ", false}, {"+3", false}, {"1.5", false}, {"9", true}};
  for (const auto& c : cases) EXPECT_EQ(is_number(c.text), c.expected) << '"' << c.text << '"';
}

TEST(StringUtil, Utf8StrlenCountsCharacters) {
  struct Case {
    std::string text;
    int expected;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {kHan + kHan + "a", 3},
      {"\xC3\xA9t\xC3\xA9", 3},
      {"\xF0\x9F\x98\x80!", 2},
      {"a\xE4\xB8", 3},  // cut short at the end: each byte counts one
      {"\xE4"
       "ab",
       3},                          // lead without its continuation bytes
      {"\xF8\x80\x80\x80\x80", 5},  // five-byte leads are not UTF-8
      {"\xFE\xFF\x80", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_strlen(c.text.c_str()), c.expected) << c.text;
  // A null pointer counts as empty text instead of being read.
  EXPECT_EQ(utf8_strlen(nullptr), 0);
}

// A multi-byte character costs the weight and a single byte costs 1. With limit 5 and weight 2,
// two characters cost 4 and a third would make 6, so the text is cut there and gets the dots. A
// cost equal to the limit is kept whole.
TEST(StringUtil, Utf8TrimCutsAtTheWeightedLimit) {
  struct Case {
    std::string text;
    int limit;
    float weight;
    std::string expected;
  } cases[] = {
      {kHan + kHan + kHan + kHan, 5, 2.0f, kHan + kHan + "..."},
      {kHan + kHan, 4, 2.0f, kHan + kHan},
      {"abcdef", 3, 2.0f, "abc..."},
      {"abc", 3, 2.0f, "abc"},
      {"a" + kHan + "b", 2, 1.5f, "a..."},
      {"", 0, 2.0f, ""},
      {"ab\xE4\xB8", 3, 2.0f, "ab\xE4..."},  // a cut-short end never reads past the text
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_trim(c.text, c.limit, c.weight), c.expected) << c.text;
}
