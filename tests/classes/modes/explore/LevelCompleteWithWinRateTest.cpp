/*
 * Checks the completion dialog that shows a win rate beside the map's rewards, built from the real
 * layouts under Resources. The fixture prepares the resource paths, the loaders and one item row,
 * which have to be in place before a dialog is created. Each case parses a server reply, builds
 * the dialog with 2 wins and 1 loss, and reads the labels back by their tag paths. Values missing
 * from a reply must appear as 0.
 */
#include "modes/explore/LevelCompleteWithWinRate.h"

#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>

#include "app/GameLoaders.h"
#include "base/LayoutMembers.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/FrameStepper.h"

namespace {

struct LevelCompleteWithWinRateTest : ::testing::Test {
  void SetUp() override {
    engine::Files::shared().setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
    engine::Files::shared().setSearchPaths({""});
    game_loaders::registerStartupLoaders();
    ItemPrototype row;
    row.itemName = "Potion";
    DBTableBase<ItemPrototype, int>::addData(100004, row);
  }
  static std::string text(engine::Node* dialog, std::initializer_list<int> path) {
    auto* label = dynamic_cast<engine::TextLabel*>(nodeByTagPath(dialog, path));
    return label ? label->text() : "<none>";
  }
  testing_support::FrameStepper f;
};

}  // namespace

// 2 of 3 are 66.67 and give 66, not 67. Without any battle the share is 0.
TEST_F(LevelCompleteWithWinRateTest, TheWinShareIsCutTowardZero) {
  struct Case {
    int wins, losses, percent;
  } cases[] = {{2, 1, 66}, {0, 0, 0}, {1, 0, 100}, {0, 3, 0}, {1, 2, 33}};
  for (const Case& c : cases) EXPECT_EQ(LevelCompleteWithWinRate::winPercentage(c.wins, c.losses), c.percent);
}

TEST_F(LevelCompleteWithWinRateTest, NumbersAndTheFirstItem) {
  struct Case {
    const char* reply;
    const char* exp;
    const char* gold;
    const char* rateExp;
    const char* rateGold;
    const char* itemSuffix;  // after the item's name; null: no item, the label left as laid out
  } cases[] = {
      {R"({"drop": {"exp": 40, "gold": 100, "rateExp": 4, "rateGold": 10, "drop": [{"id": 100004, "num": 1}]}})", "40",
       "100", "4", "10", ""},
      {R"({"drop": {"drop": [{"id": 100004, "num": 3}, {"id": 100004, "num": 5}]}})", "0", "0", "0", "0", " X3"},
      {R"({"role": {}})", "0", "0", "0", "0", nullptr},
  };
  for (const Case& c : cases) {
    Json::Value v;
    ASSERT_TRUE(Json::Reader().parse(c.reply, v));
    engine::Retained<ConfirmDialog> dialog(LevelCompleteWithWinRate::create(2, 1, PvEServerResponse(v)));
    ASSERT_NE(dialog.get(), nullptr);
    EXPECT_EQ(text(dialog.get(), {1, 1, 1, 1, 1}), c.exp) << c.reply;
    EXPECT_EQ(text(dialog.get(), {1, 1, 1, 2, 1}), c.gold) << c.reply;
    EXPECT_EQ(text(dialog.get(), {1, 1, 2, 1, 1}), "66");
    // The rate block has its labels the other way round: exp is under tag 3 and gold under 2,
    // while the block above has exp first.
    EXPECT_EQ(text(dialog.get(), {1, 1, 2, 3, 1}), c.rateExp) << c.reply;
    EXPECT_EQ(text(dialog.get(), {1, 1, 2, 2, 1}), c.rateGold) << c.reply;
    const std::string name = DBTableBase<ItemPrototype, int>::findByID(100004)->getLocalizedName();
    // Only the first entry of the list counts, so 3 and 5 potions show " X3". A single one shows
    // the bare name.
    EXPECT_EQ(text(dialog.get(), {1, 1, 2, 4, 2}), c.itemSuffix ? name + c.itemSuffix : "") << c.reply;
  }
}
