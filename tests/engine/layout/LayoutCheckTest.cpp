/*
 * Runs the layout checker on the text of whole fixture files and looks at the findings it returns.
 * Three kinds of input are covered: a file full of mistakes, files with none, and a file that
 * cannot be read as a layout.
 */
#include "engine/layout/LayoutCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/layout/BuilderRegistry.h"
#include "tests/support/TempDirs.h"

using namespace engine;

namespace {

// A file that cannot be opened gives an empty string here, so a misspelt fixture name shows up as
// findings on empty text.
std::string fixtureText(const std::string& name) {
  std::ifstream in(testing_support::fixturePath("engine/layout") + name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(LayoutCheck, ReportsEveryFindingWithItsNodePathIncludingPropertiesOfEngineKinds) {
  auto issues = LayoutCheck::check(fixtureText("malformed/Warnings.ccbi"), BuilderRegistry::shared());
  auto has = [&](const std::string& path, const std::string& part) {
    for (const auto& i : issues)
      if (i.nodePath == path && i.text.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("/root", "\"ColorLayer\" has no property \"noSuchProp\""));
  EXPECT_TRUE(has("/root/children/2", "plain relative path"));
  EXPECT_TRUE(has("/timelines/0/tracks/0", "\"node\" id"));
  // A lower bound, so the checker may gain findings without a change here.
  EXPECT_GE(issues.size(), 20u);
}

TEST(LayoutCheck, CleanFilesHaveNoFindingsAndUnreadableOnesAFatalOne) {
  for (const char* name : {"CCB/Members.ccbi", "CCB/Selectors.ccbi", "CCB/Outer.ccbi", "CCB/Timelines.ccbi"})
    EXPECT_TRUE(LayoutCheck::check(fixtureText(name), BuilderRegistry::shared()).empty()) << name;
  auto issues = LayoutCheck::check(fixtureText("malformed/NoClass.ccbi"), BuilderRegistry::shared());
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_TRUE(issues[0].fatal);
  EXPECT_EQ(issues[0].nodePath, "/root/children/1");
}
