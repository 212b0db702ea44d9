#include "shop/ThingsManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/services/AppConfig.h"
#include "tests/support/FixtureResources.h"

namespace {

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

TEST(ThingsManager, TapjoyWhenTheWallIsEnabled) {
  testing_support::FixtureResources res("runtime/manager", {"Json", ""});
  ASSERT_TRUE(engine::AppConfig::shared().load("tapjoy.plist"));
  ThingsManager manager;
  manager.init();
  EXPECT_EQ(types(manager), (std::vector<int>{1, 101, 18, 14}));
}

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
