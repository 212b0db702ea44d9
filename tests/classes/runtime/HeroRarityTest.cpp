/*
 * Loads the packaged HeroRarity layout and reads back which frame is visible after a rarity is
 * set. SetUp points the file service at the resources, registers the loaders and keeps the loaded
 * root in rarity, on which the tests act. They compare the string from shown(), so a stray second
 * visible frame fails as surely as a missing one.
 */
#include "runtime/HeroRarity.h"

#include <gtest/gtest.h>

#include <string>

#include "app/GameLoaders.h"
#include "base/LoadCCB.h"
#include "engine/services/Files.h"
#include "tests/support/LogCapture.h"

namespace {

struct HeroRarityTest : ::testing::Test {
  void SetUp() override {
    engine::Files::shared().setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
    engine::Files::shared().setSearchPaths({""});
    game_loaders::registerStartupLoaders();
    // The cast gives null when loading fails or the root has another class, and the fatal
    // assertion then skips the test body.
    rarity = dynamic_cast<HeroRarity*>(loadCCB("CCBPublish/CCB/HeroRarity.ccbi"));
    ASSERT_NE(rarity, nullptr);
  }
  // The frames that show, "010000" for frame 1.
  std::string shown() const {
    std::string out;
    // An unbound (null) frame counts as '0', so shown() also works after a frame is unbound.
    for (int i = 0; i < HeroRarity::kFrames; ++i) out += rarity->frame(i) && rarity->frame(i)->isVisible() ? '1' : '0';
    return out;
  }
  HeroRarity* rarity = nullptr;
};

struct RarityCase {
  int rarity;
  const char* shown;
  friend void PrintTo(const RarityCase& c, std::ostream* os) { *os << c.rarity; }
};

class HeroRarityFrameTest : public HeroRarityTest, public ::testing::WithParamInterface<RarityCase> {};

}  // namespace

TEST_P(HeroRarityFrameTest, ShowsOnlyTheFrameOfTheRarity) {
  // Makes another frame visible first, so the next call must also hide the old one.
  rarity->setRatity(ERarity::Golden);
  rarity->setRatity(static_cast<ERarity::Enum>(GetParam().rarity));
  EXPECT_EQ(shown(), GetParam().shown);
}

// Below the range, -1 falls back to frame 0, while 6, one past the last frame, shows none.
INSTANTIATE_TEST_SUITE_P(Rarities, HeroRarityFrameTest,
                         ::testing::Values(RarityCase{-1, "100000"}, RarityCase{0, "100000"}, RarityCase{3, "000100"},
                                           RarityCase{5, "000001"}, RarityCase{6, "000000"}),
                         [](const auto& info) {
                           int r = info.param.rarity;
                           // Test names can't hold a minus sign, so -1 becomes "Minus1".
                           return r < 0 ? "Minus" + std::to_string(-r) : "Rarity" + std::to_string(r);
                         });

TEST_F(HeroRarityTest, UnboundFrameIsSkipped) {
  testing_support::LogCapture logs;
  EXPECT_TRUE(rarity->bindMember(rarity, "_raritySprites4", nullptr));
  EXPECT_TRUE(logs.contains(engine::LogLevel::Error, "assert", "HeroRarity.cpp function:bindMember line:"));
  EXPECT_EQ(rarity->layoutMembers().unbound(), std::vector<std::string>{"_raritySprites4"});
  rarity->setRatity(ERarity::Golden);
  EXPECT_EQ(shown(), "000000");
  rarity->setRatity(ERarity::Blue);
  EXPECT_EQ(shown(), "001000");
}
