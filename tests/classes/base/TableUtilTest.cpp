/*
 * Drives the scroll helpers on a real list whose rows come from a source the tests resize. In this
 * top-down list, offset 0 shows the tail and the smallest offset, view height minus content
 * height, shows the top. Changing the row heights has no effect until a reload, so each test that
 * alters them reloads before it reads an offset.
 */
#include "base/TableUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/classes/runtime/SceneFixture.h"

using engine::Point;
using engine::Size;

namespace {

// Rows of the given heights, 100 wide; each cell holds a tagged child when asked to.
class Rows : public engine::CellSource {
 public:
  // Twenty rows of 50 make 1000 of content in a view of 200, hence the minimum offset of -800 used
  // below.
  std::vector<float> heights = std::vector<float>(20, 50);
  bool tagged = true;
  int cellCount(engine::CellList*) override { return static_cast<int>(heights.size()); }
  Size cellSizeAt(engine::CellList*, int i) override { return Size(100, heights[i]); }
  engine::ListCell* cellAt(engine::CellList* list, int index) override {
    engine::ListCell* cell = list->dequeueCell();
    if (!cell) cell = engine::ListCell::create();
    // A reused cell still holds the child from its last row; clearing it keeps at most one tagged
    // child per cell.
    cell->removeAllChildren();
    // Row 1 is left without a tagged child so that the enter animation meets a cell it has nothing
    // to move in.
    if (tagged && index != 1) cell->addChild(engine::Node::create(), 0, 1);
    return cell;
  }
};

// A 100 x 200 vertical top-down list in the running scene.
struct TableTest : SceneFixture {
  Rows rows;
  engine::CellList* list = nullptr;
  void SetUp() override {
    SceneFixture::SetUp();
    list = engine::CellList::create(&rows, Size(100, 200));
    list->setDirection(engine::ScrollDirection::Vertical);
    list->setFillOrder(engine::FillOrder::TopDown);
    scene->addChild(list);
    list->reloadData();
  }
  void reloadWith(std::size_t count) {
    rows.heights.assign(count, 50);
    list->reloadData();
  }
  // Takes the point by value because adjustTableOffset changes its argument in place; the caller's
  // point stays as it was.
  Point adjusted(Point p) {
    adjustTableOffset(list, p);
    return p;
  }
};

}  // namespace

TEST_F(TableTest, AdjustClampsVerticalOffsets) {
  ASSERT_EQ(list->minOffset(), Point(0, -800));
  EXPECT_EQ(adjusted(Point(5, 100)), Point(0, 0));
  EXPECT_EQ(adjusted(Point(-5, -900)), Point(0, -800));
  EXPECT_EQ(adjusted(Point(0, -300)), Point(0, -300));
}

TEST_F(TableTest, AdjustPinsShortContentToTheTop) {
  reloadWith(2);  // 100 of content in a 200 view
  // When the content is shorter than the view the minimum is positive, 200 - 100 = 100, and every
  // offset given here ends on it.
  EXPECT_EQ(adjusted(Point(0, 0)), Point(0, 100));
  EXPECT_EQ(adjusted(Point(0, -50)), Point(0, 100));
}

// Horizontally the x range is 200 - 500 = -300 up to 0, and y is set to 0. Content of 150 is
// narrower than the view, so x is pinned at 200 - 150 = 50.
TEST_F(TableTest, AdjustClampsHorizontalOffsetsAcross) {
  auto* strip = engine::ScrollArea::create(Size(200, 100));
  strip->setDirection(engine::ScrollDirection::Horizontal);
  strip->setContentSize(Size(500, 100));
  Point p(50, 30);
  adjustTableOffset(strip, p);
  EXPECT_EQ(p, Point(0, 0));
  p = Point(-400, 0);
  adjustTableOffset(strip, p);
  EXPECT_EQ(p, Point(-300, 0));
  strip->setContentSize(Size(150, 100));
  p = Point(-20, 0);
  adjustTableOffset(strip, p);
  EXPECT_EQ(p, Point(50, 0));
}

TEST_F(TableTest, ReloadKeepsThePositionAndOptionallyTheRows) {
  list->setOffset(Point(0, -400));
  rows.heights.assign(24, 50);
  reloadTableData(list, false);
  // 24 rows make 1200, so the range is now -1000 to 0 and -400 is still inside it.
  EXPECT_EQ(list->offset(), Point(0, -400));
  rows.heights.assign(28, 50);
  reloadTableData(list, true);  // four more rows of 50 above: the same rows stay in view
  // The content grew by 4 * 50 = 200, and that growth is taken off the offset: -400 - 200 = -600.
  EXPECT_EQ(list->offset(), Point(0, -600));
  rows.heights.assign(6, 50);
  reloadTableData(list, false);
  // Six rows make 300, so the minimum rises to 200 - 300 = -100 and the old -600 is pulled up to
  // it.
  EXPECT_EQ(list->offset(), Point(0, -100));  // clamped to the new range
}

TEST_F(TableTest, ScrollToTopTailAndAppend) {
  tableScrollToTail(list, false);
  EXPECT_EQ(list->offset(), Point(0, 0));
  tableScrollToTop(list, false);
  EXPECT_EQ(list->offset(), Point(0, -800));
  tableAppendOffsetY(list, 300, false);
  EXPECT_EQ(list->offset(), Point(0, -500));
  tableAppendOffsetY(list, 1000, false);
  EXPECT_EQ(list->offset(), Point(0, 0));
  // A sideways step leaves a vertical list where it is.
  tableAppendOffsetX(list, 40, false);
  EXPECT_EQ(list->offset(), Point(0, 0));
  tableAppendOffsetY(list, -100, true);
  // An animated move has not changed the offset when the call returns; it needs frames.
  EXPECT_EQ(list->offset(), Point(0, 0));
  f.stepFor(0.5f);
  EXPECT_EQ(list->offset(), Point(0, -100));
  reloadWith(2);
  tableScrollToTail(list, false);
  EXPECT_EQ(list->offset(), Point(0, 100));
}

// Row i starts at 550 + 170 * i, so lower rows start further right: row 3 starts at 510 + 550 =
// 1060. All of them must end at x 0.
TEST_F(TableTest, EnterAnimationSlidesTaggedRowsInFromTheRight) {
  auto cells = list->container()->children();
  ASSERT_GE(cells.size(), 4u);
  OnEnterAnimation(list);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    engine::Node* content = cells[i]->childByTag(1);
    if (i == 1) {
      EXPECT_EQ(content, nullptr);
      continue;
    }
    EXPECT_FLOAT_EQ(content->position().x, 170.0f * i + 550) << i;
    EXPECT_EQ(content->runningMotionCount(), 1u);
  }
  f.stepFor(0.5f);  // the fourth row takes 1060 / 3666.67 s
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i == 1) continue;
    EXPECT_NEAR(cells[i]->childByTag(1)->position().x, 0, 1e-3) << i;
  }
}

TEST_F(TableTest, AdjustedOffsetKeepsShortRowsAtTheTop) {
  // The sum is cut to a whole number after each row, giving 30 rather than 31.8, so the offset in
  // a view of 100 is 100 - 30 = 70.
  rows.heights.assign(3, 10.6f);  // partial sums truncate: 10, 20, 30
  list->reloadData();
  EXPECT_EQ(adjustedOffsetForVerticalTableView(list, 100), Point(0, 70));
  reloadWith(20);
  list->setOffset(Point(0, -800));
  EXPECT_EQ(adjustedOffsetForVerticalTableView(list, 200), Point(0, -800));
  list->setOffset(Point(0, -900));
  EXPECT_EQ(adjustedOffsetForVerticalTableView(list, 200), Point(0, -800));
}
