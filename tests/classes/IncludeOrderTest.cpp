/*
 * Checks the source tree against the folder order, and the checker itself against planted
 * includes. Two tests walk the tree, once with the listed crossings and once with none; the third
 * feeds made-up text to check and reads no files.
 */
#include "tests/classes/IncludeOrder.h"

#include <gtest/gtest.h>

namespace {

TEST(IncludeOrderTest, GameFoldersIncludeOnlyThoseUnderThem) {
  const auto findings = include_order::checkTree(std::string(VALEMOOR_SOURCE_DIR) + "/Classes");
  std::string report;
  for (const auto& f : findings) report += f.text() + "\n";
  EXPECT_TRUE(findings.empty()) << report;
}

TEST(IncludeOrderTest, EveryListedCrossingIsStillMade) {
  // A crossing no file makes any more comes off the list rather than stay as a standing permission.
  const auto unlisted = include_order::checkTree(std::string(VALEMOOR_SOURCE_DIR) + "/Classes", {});
  for (const auto& c : include_order::crossings()) {
    bool made = false;
    // The empty list above turns each sideways include into a finding, so a crossing in use must
    // match one of them. The match follows the checker's own rule: a prefix for the file, the
    // whole path for the header.
    for (const auto& f : unlisted) made = made || (f.file.rfind(c.from, 0) == 0 && f.include == c.header);
    EXPECT_TRUE(made) << c.from << " -> " << c.header;
  }
}

TEST(IncludeOrderTest, PlantedIncludesAgainstTheOrderAreNamedByFileAndLine) {
  struct Case {
    const char* file;
    const char* include;
    bool found;
  };
  const Case cases[] = {
      {"base/StringUtil.cpp", "data/User.h", true},
      {"data/User.cpp", "net/HttpHost.h", true},
      {"data/User.cpp", "runtime/GameManager.h", true},
      {"net/HttpHost.cpp", "runtime/GameManager.h", true},
      {"runtime/GameManager.cpp", "modes/explore/ExploreScene.h", true},
      {"modes/maps/WorldMapScene.cpp", "app/SceneCatalog.h", true},
      {"battle/BattleScene.cpp", "app/GameLoaders.h", true},
      {"modes/explore/ExploreScene.cpp", "shop/StoreScene.h", true},
      {"runtime/GameManager.cpp", "base/StringUtil.h", false},
      {"modes/explore/ExploreScene.cpp", "modes/maps/RunOutOfEnergy.h", false},
      {"modes/explore/ExploreScene.cpp", "battle/BattleScene.h", false},
      {"app/SceneCatalog.cpp", "modes/explore/ExploreScene.h", false},
      {"data/User.cpp", "engine/base/Log.h", false},
  };
  for (const Case& c : cases) {
    const std::string text = "#pragma once\n\n#include \"" + std::string(c.include) + "\"\n";
    const auto findings = include_order::check(c.file, text);
    // An ASSERT rather than an EXPECT: it leaves the test on a wrong count, before findings[0] is
    // read from an empty list.
    ASSERT_EQ(findings.size(), c.found ? 1u : 0u) << c.file << " -> " << c.include;
    if (c.found) EXPECT_EQ(findings[0].text(), std::string(c.file) + ":3: includes \"" + c.include + "\"");
  }
}

}  // namespace
