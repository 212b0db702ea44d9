/*
 * Covers the JSON reader and writer: a check of nesting and array sizes, a strict parse that can
 * name the limit it hit, and compact output.
 */
#include "devserver/src/net/JsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using devserver::net::JsonText;

TEST(JsonText, LimitsCountNestingAndArrayElementsOutsideStrings) {
  // Nesting may reach 3 and an array may hold 3 elements. Objects count towards nesting, so
  // {"a":{"b":[1]}} is exactly 3 deep, but their members are not limited. Brackets and commas in
  // strings do not count, even after an escaped quote.
  JsonText json(3, 3);
  struct Case {
    std::string text;
    bool within;
  };
  for (const Case& c : std::vector<Case>{{"[[[]]]", true},
                                         {"[[[[]]]]", false},
                                         {"{\"a\":{\"b\":[1]}}", true},
                                         {"{\"a\":{\"b\":[[1]]}}", false},
                                         {"[1,2,3]", true},
                                         {"[1,2,3,4]", false},
                                         {"{\"a\":1,\"b\":2,\"c\":3,\"d\":4}", true},
                                         {"[\"[[[[,,,,\"]", true},
                                         {"[\"\\\"[[[[\"]", true}}) {
    EXPECT_EQ(json.withinLimits(c.text), c.within) << c.text;
  }
}

TEST(JsonText, ParseIsStrict) {
  JsonText json(32, 100);
  EXPECT_TRUE(json.parse("{\"a\":1}"));
  EXPECT_TRUE(json.parse("[1]"));
  // The root must be an object or array, and repeated keys, comments and trailing text are
  // refused.
  for (const std::string bad : {"", "1", "\"s\"", "{\"a\":1} x", "{a:1}", "{'a':1}", "{\"a\":1,\"a\":2}", "// c\n{}"}) {
    EXPECT_FALSE(json.parse(bad)) << bad;
  }
}

TEST(JsonText, AFailedParseSaysWhichLimitItHit) {
  JsonText json(3, 3);
  struct Case {
    std::string text;
    std::string why;
  };
  // 1e400 is beyond the range of a double. Plain syntax errors leave the reason empty.
  for (const Case& c : std::vector<Case>{{"[[[[]]]]", "nests deeper than 3"},
                                         {"[1,2,3,4]", "holds an array of more than 3 elements"},
                                         {"{\"a\":1e400}", "holds a number out of range"},
                                         {"{\"a\":-1e999}", "holds a number out of range"},
                                         {"{\"a\":}", ""},
                                         {"nope", ""}}) {
    std::string why;
    EXPECT_FALSE(json.parse(c.text, &why)) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
  }
}

TEST(JsonText, WriteIsCompactUtf8) {
  Json::Value v(Json::objectValue);
  // Set before "n" but written after it, since jsoncpp keeps object keys sorted.
  v["name"] = "\xC3\xA9t\xC3\xA9";
  v["n"] = Json::Int64(1234567890123);
  EXPECT_EQ(JsonText::write(v), "{\"n\":1234567890123,\"name\":\"\xC3\xA9t\xC3\xA9\"}");
}
