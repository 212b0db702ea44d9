/*
 * Checks the property-list reader from two sides: a fixture file found through FixtureResources
 * and loaded by name, and text handed straight to parse. Failure has one form in both, a None
 * value, with parse also filling an error string and load logging a warning. Typed reads never
 * fail either: they give a default when the stored type does not fit.
 */
#include "engine/services/PlistValue.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/FixtureResources.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using testing_support::FixtureResources;
using testing_support::LogCapture;
using Type = PlistValue::Type;

TEST(PlistValue, ReadsEveryValueType) {
  FixtureResources res("engine/services/config");
  PlistValue root = PlistValue::load("config.plist");
  ASSERT_TRUE(root.isDict());
  EXPECT_EQ(root["host"].asString(), "http://127.0.0.1:8080");
  EXPECT_EQ(root["clientID"].asInteger(), 1001);
  EXPECT_DOUBLE_EQ(root["ratio"].asReal(), 2.75);
  EXPECT_TRUE(root["EnableTapjoy"].asBoolean(false));
  // The type is compared because asBoolean alone cannot tell a stored value from the default it
  // was given.
  EXPECT_EQ(root["debugMenu"].type(), Type::Boolean);
  EXPECT_EQ(root["language"].asString(), "th & cn");
  EXPECT_EQ(root["empty"].type(), Type::String);
  const PlistValue& servers = root["servers"];
  ASSERT_EQ(servers.items().size(), 3u);
  EXPECT_EQ(servers.items()[0].asString(), "a");
  EXPECT_EQ(servers.items()[1].asInteger(), 7);
  EXPECT_EQ(servers.items()[2]["name"].asString(), "inner");
}

TEST(PlistValue, UnusableValuesAreAbsentAndOtherTypesGiveTheDefault) {
  FixtureResources res("engine/services/config");
  PlistValue root = PlistValue::load("config.plist");
  EXPECT_FALSE(root.has("huge")) << "an integer out of range";
  EXPECT_FALSE(root.has("stamp")) << "a kind this reader does not keep";
  EXPECT_EQ(root["host"].asInteger(-1), -1);
  EXPECT_EQ(root["clientID"].asString("def"), "def");
  // An integer does widen to a real, while the string and integer reads above do not convert.
  EXPECT_DOUBLE_EQ(root["clientID"].asReal(), 1001.0);
  EXPECT_TRUE(root["host"].items().empty());
  // Indexing a missing key gives a None that can be indexed again, so a chain of lookups needs no
  // check in between.
  EXPECT_TRUE(root["missing"]["deeper"].isNone());
}

TEST(PlistValue, TextThatIsNoPropertyListGivesNone) {
  for (const char* text : {"", "not xml", "<plist><dict><key>a</key>", "<plist/>", "<plist><date>x</date></plist>"}) {
    std::string error;
    EXPECT_TRUE(PlistValue::parse(text, &error).isNone()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(PlistValue, ABareDictionaryAndOddKeysParse) {
  // The first integer is read despite its spaces. Key b is followed by another key and so has no
  // value, c holds a real that is not a number, and the string after it has no key. None of these
  // stops the later pairs from being read: d still becomes -1.5 * 1000 = -1500.
  PlistValue v = PlistValue::parse(
      "<dict><key>a</key><integer> 42 </integer><key>b</key><key>c</key><real>x</real>"
      "<string>stray</string><key>a</key><integer>1</integer><key>d</key><real>-1.5e3</real></dict>");
  ASSERT_TRUE(v.isDict());
  EXPECT_EQ(v["a"].asInteger(), 42) << "the first of two equal keys wins";
  EXPECT_FALSE(v.has("b"));
  EXPECT_FALSE(v.has("c"));
  EXPECT_DOUBLE_EQ(v["d"].asReal(), -1500.0);
}

TEST(PlistValue, TooDeepOrMissingFilesAreLogged) {
  FixtureResources res("engine/services/config");
  LogCapture log;
  EXPECT_TRUE(PlistValue::load("no-such.plist").isNone());
  EXPECT_TRUE(log.contains(LogLevel::Warn, "engine", "no-such.plist"));
  std::string deep;
  // Extreme nesting must end in an ordinary None; a reader that recursed once per level without a
  // limit could exhaust the stack here.
  for (int i = 0; i < 5000; ++i) deep += "<array>";
  EXPECT_TRUE(PlistValue::parse("<plist>" + deep + "</plist>").isNone());
}
