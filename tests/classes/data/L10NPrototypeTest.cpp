/*
 * Loads JSON rows into the shared text table and looks texts up by their stringId, not by the
 * row's own name in the document. A load replaces what the previous one left, so each test loads
 * its own document before looking anything up and needs no clean-up.
 */
#include "data/L10NPrototype.h"

#include <gtest/gtest.h>

#include "data/Singleton.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/support/LogCapture.h"

using data_testing::loadTexts;
using data_testing::parseRapid;
using data_testing::rapidFixture;

namespace {

L10NPrototype& texts() { return *Singleton<L10NPrototype>::getSingleton(); }

}  // namespace

TEST(L10NPrototype, LooksTextsUpByTheirStringId) {
  texts().loadFromJson(rapidFixture("localization.json"));
  EXPECT_TRUE(texts().hasString("itemname100001"));
  EXPECT_EQ(texts().getString("itemname100001"), "Healing Herb");
}

TEST(L10NPrototype, AMissingKeyGivesTheKeyItself) {
  loadTexts(R"({"a": {"stringId": "k", "zh": "v"}})");
  EXPECT_FALSE(texts().hasString("nope"));
  std::string key = "nope";
  // Addresses are compared, not texts: a miss returns a reference to the argument itself, so the
  // key must outlive the use of the result.
  EXPECT_EQ(&texts().getString(key), &key);
}

TEST(L10NPrototype, ALaterRowOfTheSameKeyWins) {
  loadTexts(R"({"a": {"stringId": "k", "zh": "first"}, "b": {"stringId": "k", "zh": "second"}})");
  EXPECT_EQ(texts().getString("k"), "second");
}

TEST(L10NPrototype, LoadingReplacesTheWholeTable) {
  loadTexts(R"({"a": {"stringId": "old", "zh": "x"}})");
  loadTexts(R"({"a": {"stringId": "new", "zh": "y"}})");
  EXPECT_FALSE(texts().hasString("old"));
  EXPECT_TRUE(texts().hasString("new"));
}

TEST(L10NPrototype, AReloadKeepsOnlyItsOwnKeysWithTheirNewTexts) {
  loadTexts(R"({"a": {"stringId": "gone", "zh": "x"}, "b": {"stringId": "kept", "zh": "old"}})");
  // The key "added" comes twice in one load and is new to the table; the later row's "z" must win.
  loadTexts(R"({"a": {"stringId": "kept", "zh": "new"}, "b": {"stringId": "added", "zh": "y"},
               "c": {"stringId": "added", "zh": "z"}})");
  EXPECT_FALSE(texts().hasString("gone"));
  EXPECT_EQ(texts().getString("kept"), "new");
  EXPECT_EQ(texts().getString("added"), "z");
  // Now the repeated key is one the table already held, and the later row must win there too.
  loadTexts(R"({"a": {"stringId": "kept", "zh": "again"}, "b": {"stringId": "kept", "zh": "last"}})");
  EXPECT_FALSE(texts().hasString("added"));
  EXPECT_EQ(texts().getString("kept"), "last");
}

TEST(L10NPrototype, ADocumentThatIsNoObjectEmptiesTheTable) {
  loadTexts(R"({"a": {"stringId": "old", "zh": "x"}})");
  // A list at the root supplies no rows, but the old ones still go: such a load is not simply
  // ignored.
  texts().loadFromJson(parseRapid("[1, 2]"));
  EXPECT_FALSE(texts().hasString("old"));
}

TEST(L10NPrototype, ARowWithoutItsTextsIsSkippedWithOneLogLine) {
  testing_support::LogCapture log;
  // r1 has a number for its text and r2 has no stringId; each costs one warning, which makes 2,
  // while r3 still loads.
  loadTexts(R"({"r1": {"stringId": "k", "zh": 3}, "r2": {"zh": "t"}, "r3": {"stringId": "ok", "zh": "fine"}})");
  EXPECT_FALSE(texts().hasString("k"));
  EXPECT_EQ(texts().getString("ok"), "fine");
  EXPECT_EQ(log.count(engine::LogLevel::Warn, "game"), 2);
  EXPECT_TRUE(log.containsText("L10NPrototype row r1"));
}
