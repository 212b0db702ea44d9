/*
 * Checks how a list of command-line words becomes either filled options or an error text, and
 * which default folder is picked for writable data. The parser gets plain string lists, so no
 * process has to be started. The folder test works through the process environment instead, and
 * each of its steps builds on the variables the step before left set.
 */
#include "desktop/HostOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

using desktop::ParsedOptions;
using desktop::parseHostOptions;

TEST(HostOptions, EveryOptionIsReadIntoItsField) {
  // "--picture-at" takes two words, a time and a file, where the other valued options take one.
  // "--clock-start" is accepted here because "--headless" stands in the same list; without it the
  // parse is refused.
  ParsedOptions p =
      parseHostOptions({"--headless", "--seconds", "12.5", "--until-scene", "2", "--script", "road.script", "--server",
                        "http://127.0.0.1:8080", "--writable", "/tmp/w", "--pictures", "/tmp/p", "--picture-at", "3.5",
                        "hub.png", "--clock-start", "1767038700"});
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.seconds, 12.5);
  EXPECT_EQ(p.options.untilScene, 2);
  EXPECT_EQ(p.options.scriptFile, "road.script");
  EXPECT_EQ(p.options.serverUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(p.options.writableDir, "/tmp/w");
  EXPECT_EQ(p.options.picturesDir, "/tmp/p");
  // Fatal on failure, because the next two checks dereference the optional.
  ASSERT_TRUE(p.options.pictureAt);
  EXPECT_EQ(p.options.pictureAt->seconds, 3.5);
  EXPECT_EQ(p.options.pictureAt->file, "hub.png");
  EXPECT_EQ(p.options.clockStart, 1767038700);
  EXPECT_FALSE(p.options.help);
}

TEST(HostOptions, NoOptionsMeansARealTimeRunWithoutABound) {
  ParsedOptions p = parseHostOptions({});
  ASSERT_TRUE(p.ok());
  EXPECT_FALSE(p.options.headless);
  EXPECT_FALSE(p.options.seconds);
  EXPECT_FALSE(p.options.untilScene);
  EXPECT_TRUE(p.options.scriptFile.empty());
  EXPECT_TRUE(p.options.writableDir.empty()) << "the per-user folder is chosen by the host";
  EXPECT_FALSE(p.options.clockStart) << "the game clock starts at the time of day";
  EXPECT_TRUE(parseHostOptions({"--help"}).options.help);
}

TEST(HostOptions, BadCommandLinesAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Texts are matched as part of the error, so an entry may leave off the quoted value. Numbers
  // must fill the whole word ("2x" fails) and lie in range: "1e9" is a number but too many
  // seconds, and 12 is too early for a clock start while 1767038700 passes.
  const Case cases[] = {
      {{"--fast"}, "unknown option \"--fast\""},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--seconds", "0"}, "bad value for --seconds: \"0\""},
      {{"--seconds", "-3"}, "bad value for --seconds"},
      {{"--seconds", "1e9"}, "bad value for --seconds"},
      {{"--seconds", "ten"}, "bad value for --seconds"},
      {{"--until-scene", "-1"}, "bad value for --until-scene"},
      {{"--until-scene", "2x"}, "bad value for --until-scene"},
      {{"--server", "ftp://host"}, "bad value for --server"},
      {{"--server", "http://"}, "bad value for --server"},
      {{"--writable", ""}, "bad value for --writable"},
      {{"--script", ""}, "bad value for --script"},
      {{"--pictures", ""}, "bad value for --pictures"},
      {{"--picture-at", "2"}, "--picture-at needs a time and a file"},
      {{"--picture-at", "soon", "a.png"}, "bad value for --picture-at: \"soon\""},
      {{"--picture-at", "2", ""}, "bad value for --picture-at"},
      {{"--headless", "--headless"}, "--headless given twice"},
      {{"--seconds", "1", "--seconds", "2"}, "--seconds given twice"},
      {{"--headless", "--clock-start", "tonight"}, "bad value for --clock-start"},
      {{"--headless", "--clock-start", "12"}, "bad value for --clock-start"},
      {{"--clock-start", "1767038700"}, "--clock-start needs --headless"},
  };
  for (const Case& c : cases) {
    ParsedOptions p = parseHostOptions(c.args);
    // Prints the first word, so a case added to the table needs at least one argument.
    EXPECT_FALSE(p.ok()) << c.args[0];
    EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
  }
}

TEST(HostOptions, TheWritableFolderIsPerUserByDefault) {
  setenv("XDG_DATA_HOME", "/data/me", 1);
  EXPECT_EQ(desktop::defaultWritableDir(), "/data/me/valemoor/");
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/me", 1);
  EXPECT_EQ(desktop::defaultWritableDir(), "/home/me/.local/share/valemoor/");
  // HOME still holds /home/me from the step above, which is what makes the fallback visible here.
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(desktop::defaultWritableDir(), "/home/me/.local/share/valemoor/") << "a relative XDG folder is ignored";
  unsetenv("XDG_DATA_HOME");
  // With neither variable set the result is an empty string, not a path built on nothing.
  unsetenv("HOME");
  EXPECT_EQ(desktop::defaultWritableDir(), "");
}
