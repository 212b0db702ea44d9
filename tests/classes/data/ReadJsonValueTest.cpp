/*
 * Reads the same JSON text through RapidJSON and jsoncpp and expects one rule from both: a member
 * of the wrong kind, out of range or absent gives the caller's default. The text and number
 * readers that write to an output are held to a related rule, leaving it alone on failure. Further
 * tests cover name matching, the log line for an incomplete row and the parsing of decimal text.
 */
#include "data/ReadJsonValue.h"

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"
#include "tests/support/LogCapture.h"

using data_testing::parseJsonCpp;
using data_testing::parseRapid;

namespace {

// Holds a member of each kind the readers must tell apart. "numText" looks like a number but is
// text, and "wide" fits long long but not int.
const char* const kObject =
    R"({"int": 7, "neg": -3, "real": 2.9, "big": 1e12, "text": "abc", "numText": "12", "flag": true,
        "nested": {"a": 1}, "list": [1, 2], "wide": 9000000000})";

struct IntCase {
  const char* key;
  int expected;
};

}  // namespace

// Fractions are cut, so 2.9 gives 2. Numbers beyond int, such as 1e12 and 9000000000, give the
// default 99 and do not wrap.
TEST(ReadJsonValue, IntReadsNumbersAndGivesTheDefaultForAnythingElse) {
  const IntCase cases[] = {
      {"int", 7},   {"neg", -3},    {"real", 2},  {"big", 99},  {"text", 99},    {"numText", 99},
      {"flag", 99}, {"nested", 99}, {"list", 99}, {"wide", 99}, {"missing", 99},
  };
  rapidjson::Document rapid = parseRapid(kObject);
  Json::Value jsoncpp = parseJsonCpp(kObject);
  for (const IntCase& c : cases) {
    EXPECT_EQ(readJsonValue(c.key, rapid, 99), c.expected) << "RapidJSON " << c.key;
    EXPECT_EQ(readJsonValue(c.key, jsoncpp, 99), c.expected) << "jsoncpp " << c.key;
  }
}

TEST(ReadJsonValue, OtherTypesFollowTheSameRule) {
  rapidjson::Document rapid = parseRapid(kObject);
  Json::Value jsoncpp = parseJsonCpp(kObject);
  // The default's type selects the type read, so 0LL lets 9000000000 through where an int default
  // would be returned instead.
  EXPECT_EQ(readJsonValue("wide", rapid, 0LL), 9000000000LL);
  EXPECT_EQ(readJsonValue("wide", jsoncpp, 0LL), 9000000000LL);
  EXPECT_DOUBLE_EQ(readJsonValue("real", rapid, 0.0), 2.9);
  EXPECT_DOUBLE_EQ(readJsonValue("int", jsoncpp, 0.0), 7.0);
  EXPECT_DOUBLE_EQ(readJsonValue("text", rapid, -1.0), -1.0);
  EXPECT_DOUBLE_EQ(readJsonValue("flag", jsoncpp, -1.0), -1.0);
  EXPECT_EQ(readJsonValue("text", rapid, std::string("d")), "abc");
  EXPECT_EQ(readJsonValue("int", jsoncpp, std::string("d")), "d");
  EXPECT_EQ(readJsonValue("missing", rapid, std::string("d")), "d");
}

TEST(ReadJsonValue, ValuesConvertAsNumbersUnderTheSameRule) {
  Json::Value jsoncpp = parseJsonCpp(kObject);
  struct Case {
    const char* key;
    bool asInt;
    bool asWide;
    bool asReal;
  };
  const Case cases[] = {
      {"int", true, true, true},     {"real", true, true, true},       {"wide", false, true, true},
      {"big", false, true, true},    {"text", false, false, false},    {"flag", false, false, false},
      {"list", false, false, false}, {"missing", false, false, false},
  };
  for (const Case& c : cases) {
    // -1 occurs in none of the members read here, so finding it afterwards shows that a failed
    // conversion wrote nothing.
    int i = -1;
    long long w = -1;
    double r = -1;
    EXPECT_EQ(jsonToNumber(jsoncpp[c.key], i), c.asInt) << c.key;
    EXPECT_EQ(jsonToNumber(jsoncpp[c.key], w), c.asWide) << c.key;
    EXPECT_EQ(jsonToNumber(jsoncpp[c.key], r), c.asReal) << c.key;
    if (!c.asInt) {
      EXPECT_EQ(i, -1) << c.key << ": left untouched";
    }
    if (!c.asReal) {
      EXPECT_EQ(r, -1) << c.key << ": left untouched";
    }
  }
  int i = 0;
  ASSERT_TRUE(jsonToNumber(jsoncpp["real"], i));
  EXPECT_EQ(i, 2);
  long long w = 0;
  ASSERT_TRUE(jsonToNumber(jsoncpp["wide"], w));
  EXPECT_EQ(w, 9000000000LL);
}

TEST(ReadJsonValue, NamesAlikeInLengthAndEndsAreToldApartAndTheFirstOfANameCounts) {
  // The names share length and ending in pairs, so comparing only those would mix them up.
  // RapidJSON keeps both "ba_AP" members, and the first, 2, must win over 4. An empty name is a
  // real key, and "b" must not match as a prefix.
  rapidjson::Document rapid =
      parseRapid(R"({"ba_HP": 1, "ba_AP": 2, "bx_AP": 3, "ba_AP": 4, "": 5, "ba_": 6, "ba_APX": 7})");
  const IntCase cases[] = {{"ba_HP", 1}, {"ba_AP", 2},  {"bx_AP", 3},  {"", 5},
                           {"ba_", 6},   {"ba_APX", 7}, {"ba_XP", 99}, {"b", 99}};
  for (const IntCase& c : cases) EXPECT_EQ(readJsonValue(c.key, rapid, 99), c.expected) << '"' << c.key << '"';
  rapidjson::Document unnamed = parseRapid(R"({"a": 1})");
  EXPECT_EQ(readJsonValue("", unnamed, 99), 99);
}

// Looking up a name in a non-object is a failed assertion in RapidJSON, so the root's kind has to
// be checked before the search.
TEST(ReadJsonValue, ANonObjectHasNoMembers) {
  for (const char* text : {"[1, 2]", "3", "\"int\"", "null"}) {
    EXPECT_EQ(readJsonValue("int", parseRapid(text), 5), 5) << text;
    EXPECT_EQ(readJsonValue("int", parseJsonCpp(text), 5), 5) << text;
  }
}

TEST(ReadJsonValue, RequiredTextIsSetOnlyWhenPresentAsText) {
  rapidjson::Document rapid = parseRapid(kObject);
  std::string out = "kept";
  EXPECT_FALSE(readJsonText("int", rapid, out));
  EXPECT_FALSE(readJsonText("missing", parseJsonCpp(kObject), out));
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(readJsonText("text", parseJsonCpp(kObject), out));
  EXPECT_EQ(out, "abc");
}

TEST(ReadJsonValue, MissingRowTextLogsOneLineNamingRowTypeIdAndKey) {
  // Has to exist before the call, or the warning would be missed.
  testing_support::LogCapture log;
  std::string a;
  std::string b;
  // "a" is valid and "b" is a number, so the row fails and the one line names "b".
  EXPECT_FALSE(readRowTexts("ItemPrototype", 100001, parseRapid(R"({"a": "x", "b": 2})"), {{"a", &a}, {"b", &b}}));
  EXPECT_EQ(log.count(engine::LogLevel::Warn, "game"), 1);
  EXPECT_TRUE(log.containsText("ItemPrototype row 100001 skipped"));
  EXPECT_TRUE(log.containsText("\"b\""));
}

TEST(ReadJsonValue, DecimalValueReadsLeadingDigitsLikeAtoi) {
  // Leading blanks and a sign are accepted, and reading stops at the first non-digit. Overflow,
  // undefined for atoi, is expected to stop at the int limits. The lowest int is written as a
  // subtraction because 2147483648 is no int literal.
  const std::pair<const char*, int> cases[] = {
      {"12", 12},
      {" 7x", 7},
      {"-5", -5},
      {"+3", 3},
      {"", 0},
      {"abc", 0},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
      {"0012", 12},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(decimalValue(text), expected) << text;
}
