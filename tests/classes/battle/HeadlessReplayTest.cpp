// The fuzz target's seeds replay headless to their end or the frame cap, and nothing of the script names a file
// outside the asset folders.
#include "tests/classes/battle/HeadlessReplay.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/JsonFiles.h"
#include "engine/services/Settings.h"
#include "tests/classes/battle/BattleFixture.h"

namespace {

struct HeadlessReplayTest : BattleFixture {
  void SetUp() override {
    BattleFixture::SetUp();
    ASSERT_TRUE(battle_testing::loadPackageTables(VALEMOOR_SOURCE_DIR));
    engine::Settings::shared().setInt("BattleSpeed_0", 6);
  }
};

}  // namespace

TEST_F(HeadlessReplayTest, FuzzSeedsReplayToTheirEndOrTheCap) {
  std::string dir = std::string(VALEMOOR_SOURCE_DIR) + "/fuzz/corpus/battle_script";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    Json::Value script;
    ASSERT_TRUE(loadJsonFile(entry.path().string(), script)) << entry.path();
    bool ended = HeadlessReplay::run(script, 100000);
    // every seed but the hand-made edge case is a whole battle
    if (entry.path().filename().string().rfind("edge-", 0) != 0) {
      EXPECT_TRUE(ended) << entry.path();
    }
    ++seeds;
  }
  EXPECT_GE(seeds, 6);
  // a layout named by a path is never read: the site stays empty
  EXPECT_TRUE(logs.contains(engine::LogLevel::Warn, "battle", "site 7 left empty: hero layout missing"));
}
