/*
 * Exercises the scrolling list and the grid built on the same idea: only cells in view exist, and
 * those that scroll out are handed back for reuse. Rows is both source and listener, so the list
 * asks it for the count, size and cells and reports touches and recycling to its log. The offset
 * is the container's position inside the list: with 1000 of content in a view of 200 it is -800 at
 * the top and 0 at the bottom. ListFixture loads the list and clears the log, so a test sees only
 * events it caused.
 */
#include "engine/ui/CellList.h"

#include <gtest/gtest.h>

#include "engine/ui/CellGrid.h"
#include "tests/engine/ui/RunningScene.h"
#include "tests/support/TouchInjector.h"

using namespace engine;
using testing_support::TouchInjector;

namespace {

// Rows of one size; reuses recycled cells and logs what the list reports as "<event>:<index>".
class Rows : public CellSource, public CellListener {
 public:
  int count = 20;
  Size size{100, 50};
  int made = 0;
  std::vector<std::string> log;

  int cellCount(CellList*) override { return count; }
  Size cellSize(CellList*) override { return size; }
  // The index is ignored, so it is up to the list to number the cell it gets back. A free cell is
  // taken first and a new one made only when there is none, which lets made show how well cells
  // are reused.
  ListCell* cellAt(CellList* list, int) override {
    ListCell* cell = list->dequeueCell();
    if (!cell) {
      cell = ListCell::create();
      // The child is added only to new cells; doing it for reused ones too would pile up children
      // with each reuse.
      cell->addChild(Node::create());
      ++made;
    }
    return cell;
  }
  void touched(CellList*, ListCell* c) override { note("touched", c); }
  void highlighted(CellList*, ListCell* c) override { note("highlighted", c); }
  void unhighlighted(CellList*, ListCell* c) override { note("unhighlighted", c); }
  void recycling(CellList*, ListCell* c) override { note("recycling", c); }

 private:
  // The index is read when the event arrives, so a cell being recycled must still have its old
  // index at that moment.
  void note(const char* what, ListCell* c) { log.push_back(std::string(what) + ":" + std::to_string(c->index())); }
};

std::vector<int> builtIndices(const CellList* list) {
  std::vector<int> out;
  for (ListCell* c : list->builtCells()) out.push_back(c->index());
  return out;
}

// A 100 x 200 vertical top-down list of 20 rows of 50 at (0, 0) in a running scene.
struct ListFixture : RunningScene {
  Rows rows;
  CellList* list = CellList::create(&rows, Size(100, 200));
  ListFixture() {
    // Direction and fill order are set before reloadData, which lays the cells out by them.
    list->setDirection(ScrollDirection::Vertical);
    list->setFillOrder(FillOrder::TopDown);
    list->setListener(&rows);
    scene->addChild(list);
    list->reloadData();
    rows.log.clear();
  }
};

}  // namespace

TEST(CellList, FirstLoadShowsTheTopAndBuildsOnlyVisibleCells) {
  ListFixture f;
  EXPECT_EQ(f.list->container()->contentSize(), Size(100, 1000));
  // View height minus content height, 200 - 1000, puts the top of the content at the top of the
  // view.
  EXPECT_EQ(f.list->offset(), Point(0, -800));
  EXPECT_EQ(builtIndices(f.list), (std::vector<int>{0, 1, 2, 3}));
  // Positions count from the bottom, so top-down row 0 sits at 1000 - 50 = 950.
  EXPECT_EQ(f.list->cellAtIndex(0)->position(), Point(0, 950));
  EXPECT_EQ(f.list->cellAtIndex(4), nullptr);
  EXPECT_EQ(f.list->container()->childCount(), 4u);
}

TEST(CellList, ScrollingRecyclesCellsAndReusesThemWithTheirChildren) {
  ListFixture f;
  ListCell* first = f.list->cellAtIndex(0);
  // The view now covers container heights 700 to 900. Row 2 spans 850 to 900 and row 5 spans 700
  // to 750, so rows 0 and 1 leave as 4 and 5 enter.
  f.list->setOffset(Point(0, -700));
  EXPECT_EQ(builtIndices(f.list), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(f.rows.made, 4) << "the two cells that left were reused";
  EXPECT_EQ(f.rows.log, (std::vector<std::string>{"recycling:0", "recycling:1"}));
  // Which of the two new rows gets this cell is left open; that it is reused is not.
  EXPECT_TRUE(first == f.list->cellAtIndex(4) || first == f.list->cellAtIndex(5));
  EXPECT_EQ(first->childCount(), 1u) << "a recycled cell keeps its children";
  EXPECT_EQ(f.list->freeCellCount(), 0u);
}

TEST(CellList, ReloadKeepsTheOffsetUnlessTheDirectionChanged) {
  ListFixture f;
  f.list->setOffset(Point(0, -500));
  f.rows.count = 30;
  f.list->reloadData();
  // With 30 rows the offset may go down to 200 - 1500 = -1300, so -500 is still valid and is kept.
  EXPECT_EQ(f.list->offset(), Point(0, -500));
  EXPECT_EQ(f.list->container()->contentSize(), Size(100, 1500));
  EXPECT_EQ(f.list->cellCount(), 30);
  f.list->setDirection(ScrollDirection::Horizontal);
  f.rows.size = Size(50, 200);
  f.list->reloadData();
  // After a change of direction the old offset means nothing, so the list goes back to its start.
  // Cells 50 wide then fill the 100 of width with two.
  EXPECT_EQ(f.list->offset(), Point::Zero);
  EXPECT_EQ(builtIndices(f.list), (std::vector<int>{0, 1}));
  EXPECT_EQ(f.list->cellAtIndex(1)->position(), Point(50, 0));
}

// Row 0 lies at height 0 here, so the starting offset is 0 and not the -800 of the top-down list.
// The list is never added to the scene, which shows that building cells does not need it to be
// running.
TEST(CellList, BottomUpFillStartsAtTheBottom) {
  RunningScene s;
  Rows rows;
  CellList* list = CellList::create(&rows, Size(100, 200));
  list->setDirection(ScrollDirection::Vertical);
  list->setFillOrder(FillOrder::BottomUp);
  list->reloadData();
  EXPECT_EQ(list->offset(), Point::Zero);
  EXPECT_EQ(builtIndices(list), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list->cellAtIndex(1)->position(), Point(0, 50));
}

TEST(CellList, TapOnACellHighlightsThenReportsItTouched) {
  ListFixture f;
  TouchInjector().tap(Point(50, 140));  // container y 940: row 1
  EXPECT_EQ(f.rows.log, (std::vector<std::string>{"highlighted:1", "unhighlighted:1", "touched:1"}));
}

TEST(CellList, DragUnhighlightsAndReportsNoTouch) {
  ListFixture f;
  TouchInjector().drag(Point(50, 140), Point(50, 60), 8);
  EXPECT_EQ(f.rows.log.front(), "highlighted:1");
  EXPECT_EQ(f.rows.log[1], "unhighlighted:1");
  // The drag may scroll and so log other events, hence the search through the log instead of a
  // comparison with a full list.
  for (const auto& entry : f.rows.log) EXPECT_EQ(entry.find("touched"), std::string::npos) << entry;
}

TEST(CellList, CancelUnhighlights) {
  ListFixture f;
  TouchInjector in;
  in.down(0, Point(50, 190));
  in.cancel(0, Point(50, 190));
  EXPECT_EQ(f.rows.log, (std::vector<std::string>{"highlighted:0", "unhighlighted:0"}));
}

TEST(CellList, SwallowingListKeepsTouchesFromHandlersBehind) {
  ListFixture f;
  ClaimCounter* behind = ClaimCounter::make(5);
  f.scene->addChild(behind);
  TouchInjector in;
  // By default the list lets the tap pass on after handling it, so the counter gets it too. Once
  // swallowing is on, the second tap stops at the list and the count stays at 1.
  in.tap(Point(50, 100));
  EXPECT_EQ(behind->count, 1);
  f.list->setSwallowsTouches(true);
  in.tap(Point(50, 100));
  EXPECT_EQ(behind->count, 1);
}

TEST(CellList, UpdateCellAtIndexAsksTheSourceAgain) {
  ListFixture f;
  f.list->setOffset(Point(0, -700));
  // The scroll itself logged the recycling of rows 0 and 1, which would hide what the update does.
  f.rows.log.clear();
  f.list->updateCellAtIndex(3);
  EXPECT_EQ(f.rows.log, (std::vector<std::string>{"recycling:3"}));
  ASSERT_NE(f.list->cellAtIndex(3), nullptr);
  EXPECT_EQ(f.list->cellAtIndex(3)->index(), 3);
  // An index past the 20 rows is ignored and creates no cell.
  f.list->updateCellAtIndex(99);
  EXPECT_EQ(f.list->cellAtIndex(99), nullptr);
}

TEST(CellGrid, LaysOutRowsOfColumnsTopDown) {
  RunningScene s;
  Rows items;
  items.count = 5;
  items.size = Size(290, 100);
  CellGrid* grid = CellGrid::create(&items, Size(580, 200));
  grid->setColumns(2);
  grid->setDirection(ScrollDirection::Vertical);
  grid->setFillOrder(FillOrder::TopDown);
  grid->setListener(&items);
  s.scene->addChild(grid);
  grid->reloadData();
  // Five items in two columns need three rows, 3 * 100 = 300 high, so the top offset is 200 - 300
  // = -100.
  EXPECT_EQ(grid->container()->contentSize(), Size(580, 300));
  EXPECT_EQ(grid->offset(), Point(0, -100));
  EXPECT_EQ(builtIndices(grid), (std::vector<int>{0, 1, 2, 3}));
  // Item 3 is row 1, column 1: x is 1 * 290 and y is 300 - 2 * 100 = 100.
  EXPECT_EQ(grid->cellAtIndex(3)->position(), Point(290, 100));
  items.log.clear();
  TouchInjector().tap(Point(400, 150));  // row 0, column 1
  EXPECT_EQ(items.log.back(), "touched:1");
  grid->setOffset(Point(0, 0));
  // At the bottom the view shows rows 1 and 2, and the last row holds just item 4.
  EXPECT_EQ(builtIndices(grid), (std::vector<int>{2, 3, 4}));
}
