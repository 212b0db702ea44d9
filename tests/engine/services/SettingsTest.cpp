/*
 * Covers the settings store: typed reads and writes in memory, flush into settings.json in the
 * writable folder, and reloadFromDisk, which plays the part of a restart by replacing memory with
 * what the file holds. Settings is one shared object, so the tests that use the disk first create
 * a TempWritableDir to give it a folder of their own. The last test leaves that folder out on
 * purpose, to make flush fail.
 */
#include "engine/services/Settings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirs.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::TempWritableDir;

TEST(Settings, FlushedValuesSurviveARestart) {
  TempWritableDir w;
  Settings& s = Settings::shared();
  s.setBool("EnableMusic", false);
  s.setInt("LastLoginServerID", 7);
  s.setInt64("engine.stamp", 1767225600123LL);
  s.setDouble("volume", 0.25);
  s.setString("LastLoginServerIDList", "7,3,1");
  // Keys and values outside ASCII have to survive the trip through the file as well.
  s.setString("名前", "値");
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(s.filePath(), w.path() + "settings.json");
  s.setInt("LastLoginServerID", 9);  // never flushed
  // The unflushed 9 is lost here, which is why 7 is expected below.
  s.reloadFromDisk();
  EXPECT_FALSE(s.getBool("EnableMusic", true));
  EXPECT_EQ(s.getInt("LastLoginServerID"), 7);
  EXPECT_EQ(s.getInt64("engine.stamp"), 1767225600123LL);
  EXPECT_DOUBLE_EQ(s.getDouble("volume"), 0.25);
  EXPECT_EQ(s.getString("LastLoginServerIDList"), "7,3,1");
  EXPECT_EQ(s.getString("名前"), "値");
}

TEST(Settings, ReadsSeeSetsAtOnceAndAbsentKeysGiveTheDefault) {
  TempWritableDir w;
  Settings& s = Settings::shared();
  // Asking with true as the default matters: a stored false and an absent key then give different
  // answers, which the later steps rely on.
  EXPECT_TRUE(s.getBool("EnableSound", true));
  EXPECT_EQ(s.getString("missing", "def"), "def");
  EXPECT_FALSE(s.has("EnableSound"));
  s.setBool("EnableSound", false);
  EXPECT_TRUE(s.has("EnableSound"));
  EXPECT_FALSE(s.getBool("EnableSound", true));
  s.remove("EnableSound");
  EXPECT_TRUE(s.getBool("EnableSound", true));
}

TEST(Settings, AValueOfAnotherTypeReadsAsTheDefault) {
  TempWritableDir w;
  Settings& s = Settings::shared();
  s.setString("text", "12");
  s.setInt("number", 12);
  s.setDouble("real", 1.5);
  // 2 to the power of 40 is far beyond a 32-bit int, so getInt has to refuse it instead of cutting
  // off the high bits.
  s.setInt64("wide", 1LL << 40);
  s.setBool("flag", true);
  EXPECT_EQ(s.getInt("text", -1), -1);
  EXPECT_EQ(s.getString("number", "def"), "def");
  // A real is not truncated to 1; only the widening from integer to double, tested below, is
  // allowed.
  EXPECT_EQ(s.getInt("real", -1), -1);
  EXPECT_EQ(s.getInt("wide", -1), -1) << "does not fit an int";
  EXPECT_EQ(s.getInt64("wide"), 1LL << 40);
  EXPECT_DOUBLE_EQ(s.getDouble("number"), 12.0);
  // Booleans and integers do not stand in for each other in either direction: true is not read as
  // 1, nor 12 as true.
  EXPECT_EQ(s.getInt("flag", -1), -1);
  EXPECT_FALSE(s.getBool("number", false));
}

TEST(Settings, ACorruptFileIsKeptAsideAndReadAsEmpty) {
  TempWritableDir w;
  // The texts fail in different ways: cut off inside a value, valid JSON whose root is not an
  // object, extra text after a complete object, and no text at all.
  for (const char* text : {"{\"EnableMusic\": fal", "[1, 2, 3]", "{} trailing", ""}) {
    ASSERT_TRUE(Files::shared().writeAtomic(w.path() + "settings.json", std::string(text)));
    // A new capture in each round keeps the warning of an earlier text from satisfying the check
    // for this one.
    LogCapture log;
    Settings::shared().reloadFromDisk();
    EXPECT_TRUE(Settings::shared().getBool("EnableMusic", true)) << text;
    EXPECT_TRUE(log.contains(LogLevel::Warn, "engine", "settings.json.bad")) << text;
    // From the second round on, a .bad file already exists, so setting the next one aside must
    // cope with that name being taken.
    EXPECT_TRUE(Files::shared().exists(w.path() + "settings.json.bad")) << text;
    EXPECT_FALSE(Files::shared().exists(w.path() + "settings.json")) << text;
  }
  // After a corrupt file the store must still accept values and write a fresh, readable file.
  Settings::shared().setBool("EnableMusic", false);
  EXPECT_TRUE(Settings::shared().flush());
  Settings::shared().reloadFromDisk();
  EXPECT_FALSE(Settings::shared().getBool("EnableMusic", true));
}

TEST(Settings, DeeplyNestedTextCountsAsCorrupt) {
  TempWritableDir w;
  // The brackets are balanced, so the nesting of 100000 levels is the only thing wrong with this
  // text.
  std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  ASSERT_TRUE(Files::shared().writeAtomic(w.path() + "settings.json", deep));
  LogCapture log;
  Settings::shared().reloadFromDisk();
  EXPECT_FALSE(Settings::shared().has("a"));
  EXPECT_TRUE(Files::shared().exists(w.path() + "settings.json.bad"));
}

TEST(Settings, FlushWithoutAWritableFolderFails) {
  LogCapture log;
  Settings::shared().setInt("x", 1);
  EXPECT_FALSE(Settings::shared().flush());
  EXPECT_TRUE(log.contains(LogLevel::Warn, "engine", "no writable folder"));
  // A failed flush does not undo the set; the value stays readable in memory.
  EXPECT_EQ(Settings::shared().getInt("x"), 1);
}
