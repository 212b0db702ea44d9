/*
 * Loads the activity bar's entries from a data file and checks which are kept, in what order and
 * with which images. The file is found through the resource search paths, so these are set before
 * init runs. Most checks compare the list of types; the last test reads the packaged data and
 * looks up each entry's image in the main menu's frame sheet.
 */
#include "shop/ThingsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/AppConfig.h"
#include "engine/services/Files.h"
#include "engine/ui/Frames.h"
#include "tests/support/FixtureResources.h"

namespace {

// Keeps the manager's order, so a comparison checks the order of the entries as well as which ones
// are there.
std::vector<int> types(const ThingsManager& manager) {
  std::vector<int> out;
  for (Thing* thing : manager.things()) out.push_back(thing->getType());
  return out;
}

}  // namespace

TEST(ThingsManager, KnownIdsInFileOrderWithoutTapjoy) {
  testing_support::FixtureResources res("runtime/manager", {"Json", ""});
  ThingsManager manager;
  manager.init();
  EXPECT_EQ(types(manager), (std::vector<int>{1, 18, 14}));
  EXPECT_EQ(manager.things()[0]->normalImage(), "Btn_Milepost.png");
  EXPECT_EQ(manager.things()[0]->highlightedImage(), "Btn_Milepost.png");
  EXPECT_EQ(manager.things()[1]->normalImage(), "");
  EXPECT_TRUE(manager.things()[2]->isShown());
  EXPECT_FALSE(manager.things()[2]->isHappened());
}

// The same file as in the test before now gives 101 in second place, so the entry is in the file
// and is left out unless the configuration enables it.
TEST(ThingsManager, TapjoyWhenTheWallIsEnabled) {
  testing_support::FixtureResources res("runtime/manager", {"Json", ""});
  ASSERT_TRUE(engine::AppConfig::shared().load("tapjoy.plist"));
  ThingsManager manager;
  manager.init();
  EXPECT_EQ(types(manager), (std::vector<int>{1, 101, 18, 14}));
  engine::AppConfig::shared().load("no-such-config.plist");  // empties the configuration again
}

// A second init does not clear the first: three entries become six. A caller that wants a fresh
// list needs a new manager.
TEST(ThingsManager, InitAppendsAgain) {
  testing_support::FixtureResources res("runtime/manager", {"Json", ""});
  ThingsManager manager;
  manager.init();
  manager.init();
  EXPECT_EQ(manager.things().size(), 6u);
}

TEST(ThingsManager, MissingOrMistypedFileLeavesTheListEmpty) {
  for (const char* folder : {"CCBPublish", "object"}) {
    testing_support::FixtureResources res("runtime/manager", {folder});
    ThingsManager manager;
    manager.init();
    EXPECT_TRUE(manager.things().empty()) << folder;
  }
}

// A repeated id is not merged, so the two entries of type 3 are separate objects.
TEST(ThingsManager, UnknownIdsAreSkippedAndRepeatsMakeTwoThings) {
  testing_support::FixtureResources res("shop/things", {"Json"});
  ThingsManager manager;
  manager.init();
  EXPECT_EQ(types(manager), (std::vector<int>{6, 3, 3}));
  EXPECT_NE(manager.things()[1], manager.things()[2]);
}

TEST(ThingsManager, ThePackagedFileListsEveryKindWithItsFrame) {
  engine::Files& files = engine::Files::shared();
  files.setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
  files.setSearchPaths({"Json", "CCBPublish/Textures"});
  ThingsManager manager;
  manager.init();
  std::vector<int> kinds = types(manager);
  // Sorted because this test is about completeness, not the file's order. 101 is absent as no
  // configuration enables it here.
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
  engine::Frames& frames = engine::Frames::shared();
  ASSERT_TRUE(frames.addSheet("MainMenuUI.plist"));
  for (Thing* thing : manager.things()) EXPECT_NE(frames.frame(thing->normalImage()), nullptr) << thing->getType();
  // The frame cache is shared, so the sheet is taken out again for later tests.
  frames.removeSheet("MainMenuUI.plist");
}
