/*
 * Checks a vertically scrolling area: the offset range it derives, the touches it claims, the
 * distance that turns a touch into a drag, and animated offset changes. The touch and animation
 * tests share a fixture that puts the area into a running scene at its minimum offset, so the view
 * shows content from y 800 to 1000. Touches are injected as points, and frames are stepped by hand
 * to let animation time pass.
 */
#include "engine/ui/ScrollArea.h"

#include <gtest/gtest.h>

#include "engine/input/TouchRouter.h"
#include "tests/engine/ui/RunningScene.h"
#include "tests/support/TouchInjector.h"

using namespace engine;
using testing_support::TouchInjector;

namespace {

// A 100 x 200 view at (0, 0) onto 100 x 1000 of content, vertical, counting offset changes.
class CountingArea : public ScrollArea {
 public:
  // The area comes back autoreleased, so a caller has to retain it or give it a parent to keep it
  // past the next pool drain.
  static CountingArea* make() {
    auto* a = new CountingArea();
    a->initWithView(Size(100, 200), nullptr);
    a->autorelease();
    a->setContentSize(Size(100, 1000));
    a->setDirection(ScrollDirection::Vertical);
    return a;
  }
  int changes = 0;

 protected:
  void scrolled() override { ++changes; }
};

// The RunningScene base is built first, so the scene is already running when the area is added and
// can register for touches.
struct AreaFixture : RunningScene {
  CountingArea* area = CountingArea::make();
  AreaFixture() {
    area->setOffset(Point(0, -800));
    scene->addChild(area);
  }
};

}  // namespace

TEST(ScrollArea, OffsetRangeFollowsViewContentAndScale) {
  Retained<CountingArea> a = CountingArea::make();
  EXPECT_EQ(a->viewSize(), Size(100, 200));
  EXPECT_EQ(a->contentSize(), Size(100, 200)) << "its own box is the view";
  EXPECT_EQ(a->container()->contentSize(), Size(100, 1000));
  // The minimum is the view size less the scaled content size: x is 100 - 100 = 0 and y is 200 -
  // 1000 = -800.
  EXPECT_EQ(a->minOffset(), Point(0, -800));
  EXPECT_EQ(a->maxOffset(), Point::Zero);
  a->container()->setScale(0.5f);
  // At half scale the content measures 50 x 500, so x becomes 100 - 50 = 50, above the maximum of
  // 0, and y becomes 200 - 500 = -300.
  EXPECT_EQ(a->minOffset(), Point(50, -300));
  a->setOffset(Point(30, 40));
  EXPECT_EQ(a->offset(), Point(30, 40)) << "setting is never clamped";
  EXPECT_EQ(TouchRouter::shared().priorityOf(a.get()), 0);
  EXPECT_FALSE(a->swallowsTouches());
}

TEST(ScrollArea, ClaimsOnlyTouchesBeginningInsideItsViewAndDoesNotSwallow) {
  AreaFixture f;
  // Priority 1 puts the counter after the area's 0, so it would miss the second touch if the area
  // swallowed it.
  ClaimCounter* behind = ClaimCounter::make(1);
  f.scene->addChild(behind);
  TouchInjector in;
  in.drag(Point(150, 100), Point(150, 160), 6);
  EXPECT_EQ(f.area->offset(), Point(0, -800)) << "began outside the view";
  // Six steps of 10 points each: the first one only starts the drag, and the other five move the
  // content by 50, from -800 to -750.
  in.drag(Point(50, 100), Point(50, 160), 6);
  EXPECT_EQ(f.area->offset(), Point(0, -750)) << "the content follows from where the drag started";
  EXPECT_EQ(behind->count, 2) << "the area does not swallow";
}

TEST(ScrollArea, DragStartsAtTheDistanceInInches) {
  struct Case {
    float dpi;
    float move;
    bool drags;
  };
  AreaFixture f;
  // 0.04375 inch is 7 points at 160 dpi and scale 1, 14 points at 320 dpi.
  for (const Case& c : {Case{160, 6, false}, Case{160, 8, true}, Case{320, 8, false}, Case{320, 15, true}}) {
    View::shared().setDpi(c.dpi);
    TouchInjector in;
    in.down(0, Point(50, 100));
    in.move(0, Point(50, 100 + c.move));
    EXPECT_EQ(f.area->isDragging(), c.drags) << c.dpi << " dpi, " << c.move << " points";
    // Cancelling ends the touch, so the next case starts with no drag under way.
    in.cancel(0, Point(50, 100 + c.move));
  }
}

TEST(ScrollArea, DraggingMovesAlongItsDirectionWithinTheRange) {
  AreaFixture f;
  TouchInjector in;
  in.drag(Point(50, 100), Point(90, 60), 4);
  EXPECT_EQ(f.area->offset(), Point(0, -800)) << "x ignored, y clamped at the minimum";
  // Nine steps of 20 points: the first starts the drag and the remaining eight add 160, from -800
  // to -640.
  in.drag(Point(50, 10), Point(50, 190), 9);
  EXPECT_EQ(f.area->offset(), Point(0, -640));
  f.area->setDirection(ScrollDirection::Both);
  f.area->setOffset(Point::Zero);
  in.drag(Point(50, 100), Point(10, 190), 9);
  EXPECT_EQ(f.area->offset(), Point(0, 0)) << "x: content as wide as the view; y: at the maximum";
}

TEST(ScrollArea, AnimatedOffsetArrivesAfterTheAnimationTime) {
  AreaFixture f;
  // The count is compared with this value because changes made before the animation are not of
  // interest.
  int before = f.area->changes;
  f.area->setOffset(Point(0, -400), true);
  EXPECT_EQ(f.area->offset(), Point(0, -800));
  f.frames.stepFor(0.1f);
  EXPECT_GT(f.area->offset().y, -800);
  EXPECT_LT(f.area->offset().y, -400);
  // With the earlier 0.1 s this makes 0.25 s, by which time the offset must be exactly on its
  // target.
  f.frames.stepFor(0.15f);
  EXPECT_EQ(f.area->offset(), Point(0, -400));
  EXPECT_GT(f.area->changes - before, 2) << "every offset change is reported";
}
