// How a script finds a list by its layout name and reaches a cell of it, as a finger would.
#include "desktop/SceneInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/layout/LayoutNames.h"
#include "engine/ui/ListCell.h"
#include "tests/engine/ui/RunningScene.h"

using desktop::SceneInput;
using namespace engine;

namespace {

// Serves as the list's source and its listener at once, so a test can compare the row it tapped
// with the row the list reported.
class Rows : public CellSource, public CellListener {
 public:
  std::vector<int> touchedRows;
  int cellCount(CellList*) override { return 20; }
  Size cellSize(CellList*) override { return Size(100, 50); }
  ListCell* cellAt(CellList* list, int) override {
    // A reused cell already has its button, and nothing in a cell depends on its row, so it can go
    // back unchanged. Adding the button here as well would give the cell two nodes of the same
    // name.
    if (ListCell* cell = list->dequeueCell()) return cell;
    // Each row carries a small button at its right end, as a store row's buy button.
    ListCell* cell = ListCell::create();
    Node* buy = Node::create();
    buy->setContentSize(Size(20, 20));
    buy->setPosition(Point(75, 15));
    LayoutNames::attach(buy)->setMember("_buyButton");
    cell->addChild(buy);
    return cell;
  }
  void touched(CellList*, ListCell* cell) override { touchedRows.push_back(cell->index()); }
};

// A 100 x 200 list of twenty rows laid over a layout placeholder named "_table", as screens place theirs.
struct ListOverPlaceholder : RunningScene {
  // Members are initialised in the order they are declared, so rows must stand before list, which
  // takes its address.
  Rows rows;
  CellList* list = CellList::create(&rows, Size(100, 200));
  Node* placeholder = Node::create();
  ListOverPlaceholder() {
    placeholder->setContentSize(Size(100, 200));
    placeholder->setPosition(Point(50, 100));
    LayoutNames::attach(placeholder)->setMember("_table");
    scene->addChild(placeholder);
    // The list carries no layout name and is not a child of the placeholder. The two share only
    // their parent, position and size, and a search by name has to get from one to the other
    // through these.
    list->setPosition(Point(50, 100));
    list->setDirection(ScrollDirection::Vertical);
    list->setFillOrder(FillOrder::TopDown);
    list->setListener(&rows);
    scene->addChild(list);
    // Loading comes last, when source, direction, fill order and listener are all set. Twenty rows
    // of 50 make 1000 points of content, of which the view shows 200, or four rows.
    list->reloadData();
  }
};

}  // namespace

TEST(SceneInput, AListIsFoundUnderItsPlaceholderAndACellOutOfViewIsScrolledInThenTapped) {
  ListOverPlaceholder f;
  ASSERT_EQ(SceneInput::findCellList(f.scene, "_table"), f.list);
  EXPECT_EQ(SceneInput::findCellList(f.scene, "_other"), nullptr);

  ASSERT_TRUE(SceneInput::cellCentre(f.list, 0));
  // Row 15 begins 750 points below the top of the content, while the unscrolled view ends at 200.
  // A row out of view and a row that does not exist both give an empty result.
  EXPECT_FALSE(SceneInput::cellCentre(f.list, 15)) << "row 15 lies below the view";
  EXPECT_FALSE(SceneInput::cellCentre(f.list, 20)) << "there is no row 20";

  SceneInput::scrollToCell(f.list, 15);
  std::optional<Point> at = SceneInput::cellCentre(f.list, 15);
  ASSERT_TRUE(at);
  // The list's position and size give this rectangle. The centre is compared with it directly, so
  // cellCentre must answer in scene coordinates and not in those of the scrolled content.
  const Rect view(50, 100, 100, 200);
  EXPECT_TRUE(view.contains(*at)) << at->x << "," << at->y;

  SceneInput::tapAt(*at);
  // Exactly one entry is expected: the scroll before the tap must not count as a touch, and the
  // tap must not be reported twice.
  EXPECT_EQ(f.rows.touchedRows, std::vector<int>{15});

  // Row 19 covers 950 to 1000, and the view can scroll no further than 1000 - 200 = 800, so the
  // row ends up at the bottom edge and cannot be brought any higher.
  SceneInput::scrollToCell(f.list, 19);  // the last row: the list stops at its end
  ASSERT_TRUE(SceneInput::cellCentre(f.list, 19));
  EXPECT_TRUE(view.contains(*SceneInput::cellCentre(f.list, 19)));
}

TEST(SceneInput, AListOverAPlaceholderItsScreenHidIsStillFoundByThePlaceholdersName) {
  ListOverPlaceholder f;
  f.placeholder->setVisible(false);
  EXPECT_EQ(SceneInput::findCellList(f.scene, "_table"), f.list);
  // It is the list's own visibility that decides, because a screen may hide the placeholder once
  // the real list lies over it.
  f.list->setVisible(false);
  EXPECT_EQ(SceneInput::findCellList(f.scene, "_table"), nullptr) << "a hidden list is not there to tap";
}

TEST(SceneInput, ANodeInsideACellIsFoundOnlyWhereItsCellShowsInTheView) {
  ListOverPlaceholder f;
  Node* first = SceneInput::findInCell(f.list, 0, "_buyButton");
  ASSERT_NE(first, nullptr);
  // Every row has a button of this name, so the parent is checked to prove that it came from the
  // row asked for.
  EXPECT_EQ(first->parent(), f.list->cellAtIndex(0));
  EXPECT_EQ(SceneInput::findInCell(f.list, 0, "_sellButton"), nullptr);
  EXPECT_EQ(SceneInput::findInCell(f.list, 15, "_buyButton"), nullptr) << "row 15 lies below the view";
  EXPECT_EQ(SceneInput::findInCell(f.list, 20, "_buyButton"), nullptr) << "there is no row 20";

  SceneInput::scrollToCell(f.list, 15);
  // The node is looked up again after scrolling. Cells are reused, so a pointer taken earlier may
  // by now sit in another row.
  Node* fifteenth = SceneInput::findInCell(f.list, 15, "_buyButton");
  ASSERT_NE(fifteenth, nullptr);
  EXPECT_EQ(fifteenth->parent(), f.list->cellAtIndex(15));
  const Rect view(50, 100, 100, 200);
  EXPECT_TRUE(view.contains(SceneInput::worldCentre(fifteenth)));
  EXPECT_EQ(SceneInput::findInCell(f.list, 0, "_buyButton"), nullptr) << "row 0 is scrolled out of the view";
}
