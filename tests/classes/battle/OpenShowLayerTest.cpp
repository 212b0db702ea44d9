/*
 * Opens the show scene through the manager and checks its touch handling and the two ways out of
 * it, a tap and the end of the ending timeline. Both ways lead to a scene chosen by the player's
 * map progress, and the tests read the outcome from the top scene's tag.
 */
#include <gtest/gtest.h>

#include "battle/OpenShowLayer.h"
#include "engine/layout/Timelines.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

struct OpenShowLayerTest : ManagerFixture {
  // Null when no show is on screen, so callers assert on the result before using it.
  OpenShowLayer* open() {
    start(kSceneOpenShow);
    std::vector<OpenShowLayer*> shows = onScreen<OpenShowLayer>();
    EXPECT_EQ(shows.size(), 1u);
    return shows.empty() ? nullptr : shows.front();
  }
};

}  // namespace

TEST_F(OpenShowLayerTest, TheShowClaimsEveryTouchAndPlaysItsIntro) {
  OpenShowLayer* show = open();
  ASSERT_TRUE(show);
  EXPECT_EQ(show->touchPriority(), OpenShowLayer::kTouchPriority);
  EXPECT_TRUE(show->swallowsTouches());
  EXPECT_TRUE(show->onTouchBegan(nullptr));
  ASSERT_TRUE(engine::Timelines::of(show));
  EXPECT_EQ(engine::Timelines::of(show)->running(), OpenShowLayer::kIntro);
}

TEST_F(OpenShowLayerTest, TwoTapsMakeOneMoveHalfASecondLater) {
  OpenShowLayer* show = open();
  ASSERT_TRUE(show);
  show->onTouchEnded(nullptr);
  show->onTouchEnded(nullptr);
  EXPECT_TRUE(show->tapped());
  // The move is still pending 0.4 s after the taps and has to happen within the next second.
  f.stepFor(0.4f);
  EXPECT_EQ(topTag(), kSceneOpenShow);
  ASSERT_TRUE(f.stepUntil([&] { return topTag() != kSceneOpenShow; }, 1));
  EXPECT_EQ(topTag(), kSceneExplore);
  EXPECT_EQ(User::Self()->mapId, OpenShowLayer::kOpeningMap);
  // The extra second would bring out a second move if the second tap had started one.
  f.stepFor(1);
  EXPECT_EQ(topTag(), kSceneExplore);
}

TEST_F(OpenShowLayerTest, TheEndingLeadsAPlayerPastTheOpeningMapToTheHub) {
  User::Self()->setMapPassed(100);
  OpenShowLayer* show = open();
  ASSERT_TRUE(show);
  // Running the ending directly skips the intro; no tap is made, so the move comes from the
  // timeline.
  engine::Timelines::of(show)->run(OpenShowLayer::kEnding);
  ASSERT_TRUE(f.stepUntil([&] { return topTag() != kSceneOpenShow; }, 3));
  EXPECT_EQ(topTag(), kSceneMainMenu);
}
