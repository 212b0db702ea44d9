/*
 * Creates the confirm dialog for a made-up opponent and checks its texts, hero icons and rarity
 * frames, then its closing. opponent() builds the player from JSON with a chosen number of cards,
 * and holds() searches the node tree for an exact text. The kind string passed to make() decides
 * which hint appears.
 */
#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>

#include "base/NodeUtil.h"
#include "engine/ui/TextHolder.h"
#include "modes/arena/GankConfirm.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

namespace {

struct GankConfirmTest : GameLayoutFixture {
  static RobPlayer opponent(int cards) {
    std::string list;
    // Card i = 1 becomes "00001Skin1": 2. The value runs from 1 to 4 and then wraps, so the fifth
    // card has 1 again.
    for (int i = 0; i < cards; ++i)
      list += (i ? "," : "") + std::string(R"("0000)") + std::to_string(i) + "Skin" + std::to_string(i) + R"(": )" +
              std::to_string(i % 4 + 1);
    Json::Value v;
    EXPECT_TRUE(Json::Reader().parse(R"({"roleName": "Raider", "level": 17, "cards": {)" + list + "}}", v));
    return RobPlayer(v);
  }
  static bool holds(engine::Node* root, const std::string& text) {
    bool found = false;
    forEachInTree(root, [&](engine::Node* n) {
      auto* t = dynamic_cast<engine::TextHolder*>(n);
      // The walk visits the whole tree, so an earlier match has to be carried through the later
      // nodes.
      found = found || (t && t->text() == text);
    });
    return found;
  }
};

}  // namespace

TEST_F(GankConfirmTest, HintsFollowTheKind) {
  struct Case {
    const char* kind;
    bool ambush, plunder;
  } cases[] = {{"gank", true, false}, {"rob", false, true}, {"other", false, false}};
  for (const Case& c : cases) {
    engine::Retained<GankConfirm> dialog(GankConfirm::make(c.kind, opponent(1)));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(holds(dialog.get(), "Ambush!"), c.ambush) << c.kind;
    EXPECT_EQ(holds(dialog.get(), "A player lies in wait"), c.ambush) << c.kind;
    EXPECT_EQ(holds(dialog.get(), "Plunder target"), c.plunder) << c.kind;
    EXPECT_TRUE(holds(dialog.get(), "Raider"));
    EXPECT_TRUE(holds(dialog.get(), "17"));
  }
}

TEST_F(GankConfirmTest, ThreeCardsShowThreeHeroesAndSevenTheFirstFive) {
  writeFile("Icon_Skin0.png");
  engine::Retained<GankConfirm> three(GankConfirm::make("gank", opponent(3)));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(three->icon(i) && three->rarity(i)) << i;
  for (int i = 4; i <= 5; ++i) EXPECT_FALSE(three->icon(i) || three->rarity(i)) << i;
  // Slots count from 1 and cards from 0: slot 2 shows card 1 with value 2, hence frame 2. Slot 5
  // below shows card 4, whose value is 4 % 4 + 1 = 1.
  EXPECT_TRUE(three->rarity(2)->frame(2)->isVisible());
  engine::Retained<GankConfirm> seven(GankConfirm::make("rob", opponent(7)));
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(seven->icon(i) && seven->rarity(i)) << i;
  EXPECT_TRUE(seven->rarity(5)->frame(1)->isVisible());
}

TEST_F(GankConfirmTest, ConfirmRunsTheFightAndCloses) {
  GankConfirm* dialog = GankConfirm::make("gank", opponent(2));
  ASSERT_TRUE(dialog);
  // Closing removes the dialog from its parent; this reference keeps it alive so that parent() can
  // still be read.
  engine::Retained<GankConfirm> kept(dialog);
  int fights = 0;
  dialog->setOnCompleteCallback(CallbackHelper::create([&] { ++fights; }));
  scene->addChild(dialog);
  dialog->confirmClicked(nullptr);
  f.step();
  EXPECT_EQ(fights, 1);
  EXPECT_FALSE(kept->parent());
}
