/*
 * Loads property lists from the fixture folder into the shared AppConfig and checks its typed
 * getters, its key list and its behaviour when a load fails. A getter returns the caller's default
 * when the key is missing or its value does not suit the type asked for, so the tests pick
 * defaults that differ from the stored values.
 */
#include "engine/services/AppConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FixtureResources.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using testing_support::FixtureResources;
using testing_support::LogCapture;

TEST(AppConfig, ReadsTypedValuesWithDefaults) {
  FixtureResources res("engine/services/config");
  AppConfig& c = AppConfig::shared();
  ASSERT_TRUE(c.load("config.plist"));
  EXPECT_EQ(c.getString("host"), "http://127.0.0.1:8080");
  EXPECT_EQ(c.getString("language", "cn"), "th & cn");
  EXPECT_EQ(c.getString("homepage", "none"), "none");
  // clientID is stored as a number, so the text getter falls back to its default while getInt
  // returns 1001.
  EXPECT_EQ(c.getString("clientID", "x"), "x");
  struct IntCase {
    const char* key;
    int expected;
  };
  // The default of -1 marks the keys without a usable number: a text, a boolean and a missing key.
  for (const IntCase& k : {IntCase{"clientID", 1001}, IntCase{"ratio", 2}, IntCase{"zoneCount", 12},
                           IntCase{"host", -1}, IntCase{"EnableTapjoy", -1}, IntCase{"missing", -1}})
    EXPECT_EQ(c.getInt(k.key, -1), k.expected) << k.key;
  EXPECT_TRUE(c.getBool("EnableTapjoy"));
  EXPECT_FALSE(c.getBool("debugMenu", true));
  // A number other than zero reads as true.
  EXPECT_TRUE(c.getBool("clientID"));
  EXPECT_TRUE(c.getBool("host", true));
  EXPECT_FALSE(c.getBool("zoneCount", false));
}

TEST(AppConfig, ListsItsKeysAndLogsNoValues) {
  FixtureResources res("engine/services/config");
  AppConfig& c = AppConfig::shared();
  c.load("config.plist");
  // Keys come back in byte order, so the capital E sorts ahead of the lower-case names.
  EXPECT_EQ(c.keys(), (std::vector<std::string>{"EnableTapjoy", "clientID", "debugMenu", "empty", "host", "language",
                                                "ratio", "servers", "zoneCount"}));
  EXPECT_TRUE(c.has("host"));
  EXPECT_FALSE(c.has("huge"));
  // Capture starts after the load, so only the output of describe() is examined.
  LogCapture log;
  c.describe();
  EXPECT_TRUE(log.containsText("host"));
  EXPECT_FALSE(log.containsText("127.0.0.1"));
}

TEST(AppConfig, AMissingOrBrokenFileLeavesItEmpty) {
  FixtureResources res("engine/services/config");
  AppConfig& c = AppConfig::shared();
  for (const char* name : {"no-such.plist", "truncated.plist", "array-root.plist"}) {
    // A good load comes first in each round, which shows that the failed one also discards the
    // values already held.
    ASSERT_TRUE(c.load("config.plist"));
    LogCapture log;
    EXPECT_FALSE(c.load(name)) << name;
    EXPECT_TRUE(c.keys().empty()) << name;
    EXPECT_EQ(c.getString("host", "def"), "def");
    EXPECT_EQ(log.count(LogLevel::Warn, "engine"), 1) << name;
  }
}
