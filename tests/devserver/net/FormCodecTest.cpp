/*
 * Pins how form text becomes fields: it is split at & and =, then names and values are decoded,
 * with faulty escapes kept as text.
 */
#include "devserver/src/net/FormCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using devserver::net::parseForm;
using devserver::net::percentDecode;

TEST(FormCodec, PercentDecodingKeepsBadEscapes) {
  struct Case {
    std::string in;
    std::string out;
  };
  for (const Case& c : std::vector<Case>{{"a+b", "a b"},
                                         {"R%26D", "R&D"},
                                         {"%7B%22k%22%3A1%7D", "{\"k\":1}"},
                                         {"100%", "100%"},
                                         {"%zz", "%zz"},
                                         {"%4", "%4"},
                                         {"%c3%a9", "\xC3\xA9"}}) {
    EXPECT_EQ(percentDecode(c.in), c.out) << c.in;
  }
}

// Splitting comes before decoding, so the %3D in "t%3D" ends up in the value. Only the first =
// separates, hence "a=b" as the value of data. Empty parts between & signs are dropped, while a
// name without = gets an empty value.
TEST(FormCodec, FormSplitsFieldsAndDecodesBothSides) {
  using Fields = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(parseForm("uid=u+1&token=t%3D&channel"), (Fields{{"uid", "u 1"}, {"token", "t="}, {"channel", ""}}));
  EXPECT_EQ(parseForm(""), Fields{});
  EXPECT_EQ(parseForm("&&a=1&"), (Fields{{"a", "1"}}));
  EXPECT_EQ(parseForm("data=a=b"), (Fields{{"data", "a=b"}}));
}
