/*
 * Checks a widget that shows a rating as lit stars, either at once or one after another. Most
 * tests use the widget loaded from its packaged layout, whose timelines play the stars; the bare
 * ones have no timelines and go on frame by frame. A counter in the callback shows that it runs
 * once after the reveal, and not at all when the widget is gone before the end.
 */
#include "runtime/RatingStar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LoadCCB.h"
#include "engine/layout/Timelines.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

namespace {

struct RatingStarTest : GameLayoutFixture {
  RatingStar* stars = nullptr;
  void SetUp() override {
    GameLayoutFixture::SetUp();
    stars = dynamic_cast<RatingStar*>(loadCCB("CCBPublish/CCB/RatingStar.ccbi"));
    ASSERT_NE(stars, nullptr);
    scene->addChild(stars);
  }
  // Which star pictures show, "110" for the first two.
  std::string shown() const {
    std::string out;
    // Child 1 of each star is the picture that is visible when the star is lit.
    for (int i = 1; i <= RatingStar::kStars; ++i) out += stars->childByTag(i)->childByTag(1)->isVisible() ? '1' : '0';
    return out;
  }
};

// The kept value is what rating() returns afterwards: 5 is cut down to 3, while -1 stays -1
// although it lights no star.
struct StillCase {
  int rating;
  const char* shown;
  int kept;
  friend void PrintTo(const StillCase& c, std::ostream* os) { *os << c.rating; }
};

class StillRatingTest : public RatingStarTest, public ::testing::WithParamInterface<StillCase> {};

}  // namespace

TEST_P(StillRatingTest, ShowsTheStarsTheRatingReaches) {
  // Starting from "110" makes each case change an earlier rating: 3 has to light a star and 1 has
  // to put one out.
  stars->setRating(2, false, nullptr);
  stars->setRating(GetParam().rating, false, nullptr);
  EXPECT_EQ(shown(), GetParam().shown);
  EXPECT_EQ(stars->rating(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Ratings, StillRatingTest,
                         ::testing::Values(StillCase{5, "111", 3}, StillCase{3, "111", 3}, StillCase{1, "100", 1},
                                           StillCase{0, "000", 0}, StillCase{-1, "000", -1}),
                         [](const auto& info) {
                           // Test names may not contain a minus sign, so -1 becomes "Minus1".
                           int r = info.param.rating;
                           return r < 0 ? "Minus" + std::to_string(-r) : "Rating" + std::to_string(r);
                         });

TEST_F(RatingStarTest, AnimatedRatingPlaysEachStarThenRunsTheCallbackOnce) {
  std::vector<std::string> seen;
  int runs = 0;
  stars->setRating(3, true, CallbackHelper::create([&] { ++runs; }));
  engine::Timelines* timelines = engine::Timelines::of(stars);
  for (int i = 0; i < 80; ++i) {
    f.step();
    const std::string& running = timelines->running();
    // A timeline runs over several frames, so its name is noted only when it differs from the last
    // one.
    if (!running.empty() && (seen.empty() || seen.back() != running)) seen.push_back(running);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"star1", "star2", "star3"}));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(shown(), "111");
}

// With no star to play there is nothing to wait for, and the callback runs inside setRating.
TEST_F(RatingStarTest, AnimatedRatingOfZeroRunsTheCallbackAtOnce) {
  int runs = 0;
  stars->setRating(0, true, CallbackHelper::create([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
}

TEST_F(RatingStarTest, RevealWithoutTimelinesGoesOnFrameByFrame) {
  engine::Retained<RatingStar> bare = RatingStar::create();
  int runs = 0;
  bare->setRating(2, true, CallbackHelper::create([&] { ++runs; }));
  EXPECT_EQ(runs, 0);
  f.stepFrames(3);
  EXPECT_EQ(runs, 1);
}

// The inner scope holds the only lasting reference to the widget, so the widget goes when it
// closes. The weak reference does not keep the callback alive and so proves that it was released
// along with the widget.
TEST_F(RatingStarTest, WidgetGoneMidRevealDropsTheCallbackUnrun) {
  int runs = 0;
  engine::WeakRef<CallbackHelper> cb;
  {
    engine::Retained<RatingStar> bare = RatingStar::create();
    CallbackHelper* helper = CallbackHelper::create([&] { ++runs; });
    cb = helper;
    bare->setRating(2, true, helper);
  }
  f.stepFrames(3);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(cb.get(), nullptr);
}
