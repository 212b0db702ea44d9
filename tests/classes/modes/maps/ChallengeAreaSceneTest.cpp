// The trial ground over its packaged layout.
#include <gtest/gtest.h>

#include "engine/scene/Stage.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapItem.h"
#include "modes/maps/ChallengeAreaScene.h"
#include "runtime/HintDialog.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

struct ChallengeArea : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    texts(R"({"1": {"stringId": "challengezone100", "zh": "3"}, "2": {"stringId": "error25", "zh": "nothing"}})");
    start(kSceneSetting);
  }
  ChallengeAreaScene* open() {
    engine::Scene* scene = ChallengeAreaScene::scene();
    engine::Stage::shared().push(scene);
    f.stepFrames(3);
    // The scene may come up empty, so its first child is taken only after a check; a child of
    // another type gives null as well.
    return scene->children().empty() ? nullptr : dynamic_cast<ChallengeAreaScene*>(scene->children().front());
  }
  // Follows the tags down from the screen, a missing child turning the rest of the walk into null.
  // A node that is neither a tap item nor a button fails the test and counts as disabled.
  static bool enabled(engine::Node* screen, std::initializer_list<int> tags) {
    engine::Node* node = screen;
    for (int tag : tags) node = node ? node->childByTag(tag) : nullptr;
    auto* item = dynamic_cast<engine::TapItem*>(node);
    auto* button = dynamic_cast<engine::PushButton*>(node);
    EXPECT_TRUE(item || button);
    return item ? item->isEnabled() : button && button->isEnabled();
  }
};

}  // namespace

TEST_F(ChallengeArea, TheAreaIsClampedByTheAreaCount) {
  // Page 0 lies below the first area and opens as area 1, where the back button has nowhere to go.
  gm->setChallengeAreaPage(0);
  ChallengeAreaScene* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->area(), 1);
  EXPECT_FALSE(enabled(screen, {4, 1}));
  EXPECT_TRUE(enabled(screen, {4, 2}));
  EXPECT_TRUE(screen->childByTag(2)->childByTag(1)->isVisible());
  // Three steps from area 1 would end on 4, but the last area is 3 and the screen stays there.
  for (int i = 0; i < 3; ++i) screen->nextClicked(nullptr);
  EXPECT_EQ(screen->area(), 3);
  EXPECT_FALSE(enabled(screen, {4, 2}));
  EXPECT_TRUE(enabled(screen, {4, 1}));
  EXPECT_FALSE(screen->childByTag(2)->childByTag(1)->isVisible());
  EXPECT_TRUE(screen->childByTag(2)->childByTag(3)->isVisible());
}

TEST_F(ChallengeArea, RowMapsAndUnseenRows) {
  struct Case {
    int area, row, map;
  } cases[] = {{1, 1, 2091}, {1, 10, 2991}, {2, 4, 3391}, {3, 1, 4091}};
  // The expected ids fit 1000 * (area + 1) + 100 * (row - 1) + 91: area 2, row 4 gives 3000 + 300
  // + 91 = 3391.
  for (const Case& c : cases) EXPECT_EQ(ChallengeAreaScene::mapOf(c.area, c.row), c.map);
  ChallengeAreaScene* screen = open();
  ASSERT_NE(screen, nullptr);
  engine::Node* row = screen->childByTag(5)->childByTag(1);
  using R = ChallengeAreaScene;
  for (int tag : {R::kName, R::kSeen, R::kPortrait, R::kDailyLimit, R::kLock})
    EXPECT_FALSE(row->childByTag(tag)->isVisible()) << tag;
  EXPECT_TRUE(row->childByTag(R::kUnseen)->isVisible());
  EXPECT_FALSE(enabled(screen, {5, 1, R::kEnter}));
  screen->sweepClicked(nullptr);
  // The hint is added to the screen's parent, not to the screen, so the scene's children are
  // counted.
  int hints = 0;
  for (engine::Node* c : screen->parent()->children())
    if (dynamic_cast<HintDialog*>(c)) ++hints;
  EXPECT_EQ(hints, 1) << "error25";
}
