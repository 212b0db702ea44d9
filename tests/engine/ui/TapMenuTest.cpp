/*
 * Drives a tap menu with injected touches and follows it between its two states. A began on an
 * enabled, visible item moves the menu from Waiting to Tracking and selects that item; moves
 * change the selection, and a release activates the selected item and returns the menu to Waiting.
 * Activations are counted by handlers that write into ints owned by the test. Image and label
 * items are checked on their own, without a menu.
 */
#include "engine/ui/TapMenu.h"

#include <gtest/gtest.h>

#include "engine/input/TouchRouter.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/LabelTapItem.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/RunningScene.h"
#include "tests/support/TouchInjector.h"

using namespace engine;
using testing_support::TouchInjector;

namespace {

// An item of a given size at a given centre that counts its activations.
TapItem* item(const Point& centre, int* taps, float size = 40) {
  // The handler keeps the bare taps pointer, so the int has to outlive any tap on the item. At the
  // default size of 40, an item centred at (100, 100) covers 80 to 120 on both axes.
  TapItem* it = TapItem::create();
  it->setContentSize(Size(size, size));
  it->setPosition(centre);
  // With a null target the handler does not depend on another node being alive.
  it->setHandler(nullptr, [taps](Node*) { ++*taps; });
  return it;
}

// The button's handler holds the address of taps inside this object, so a fixture must not be
// copied or moved once built.
struct MenuFixture : RunningScene {
  TapMenu* menu = TapMenu::create();
  int taps = 0;
  TapItem* button = item(Point(100, 100), &taps);
  MenuFixture() {
    menu->addChild(button);
    scene->addChild(menu);
  }
};

}  // namespace

TEST(TapMenu, TapOnAnItemSelectsItWhileDownAndActivatesOnRelease) {
  MenuFixture f;
  EXPECT_EQ(TouchRouter::shared().priorityOf(f.menu), TapMenu::kDefaultPriority);
  TouchInjector in;
  // The point is 10 points off centre on each axis, still inside the item's 80 to 120 square.
  in.down(0, Point(110, 90));
  EXPECT_EQ(f.menu->state(), TapMenu::State::Tracking);
  EXPECT_TRUE(f.button->isSelected());
  EXPECT_EQ(f.taps, 0);
  in.up(0, Point(110, 90));
  EXPECT_FALSE(f.button->isSelected());
  EXPECT_EQ(f.taps, 1);
  EXPECT_EQ(f.menu->state(), TapMenu::State::Waiting);
}

TEST(TapMenu, MovingReselectsAndReleasingOffEveryItemActivatesNothing) {
  MenuFixture f;
  int otherTaps = 0;
  // This item covers x 180 to 220 and the button 80 to 120, so a touch is never over both.
  TapItem* other = item(Point(200, 100), &otherTaps);
  f.menu->addChild(other);
  TouchInjector in;
  in.down(0, Point(100, 100));
  in.move(0, Point(200, 100));
  EXPECT_FALSE(f.button->isSelected());
  EXPECT_TRUE(other->isSelected());
  // No item lies under this point, so the selection becomes null and the release that follows has
  // nothing to activate.
  in.move(0, Point(400, 400));
  EXPECT_FALSE(other->isSelected());
  EXPECT_EQ(f.menu->selectedItem(), nullptr);
  in.up(0, Point(400, 400));
  EXPECT_EQ(f.taps + otherTaps, 0);
}

TEST(TapMenu, CancelUnselectsWithoutActivating) {
  MenuFixture f;
  TouchInjector in;
  in.down(0, Point(100, 100));
  // A release at this same point would activate the button, so a count of 0 shows that cancel
  // takes a different path.
  in.cancel(0, Point(100, 100));
  EXPECT_FALSE(f.button->isSelected());
  EXPECT_EQ(f.taps, 0);
  EXPECT_EQ(f.menu->state(), TapMenu::State::Waiting);
}

// One way to make a touch miss. The change is applied to the finished fixture just before the tap;
// being a plain function pointer, it accepts only lambdas that capture nothing.
struct UnclaimedCase {
  const char* name;
  Point at;
  void (*change)(MenuFixture&);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnclaimedCase; failures then print the case name instead of raw bytes.
void PrintTo(const UnclaimedCase& c, std::ostream* os) { *os << c.name; }

class TapMenuUnclaimed : public testing::TestWithParam<UnclaimedCase> {};

TEST_P(TapMenuUnclaimed, BeganIsNotClaimedUnlessAnEnabledVisibleItemIsUnderIt) {
  MenuFixture f;
  GetParam().change(f);
  TouchInjector().tap(GetParam().at);
  EXPECT_EQ(f.taps, 0);
  EXPECT_EQ(f.menu->state(), TapMenu::State::Waiting);
}

// The last argument makes each case name part of the test name, so names must be unique and
// contain no spaces or punctuation. AncestorHidden hides the scene and leaves menu and button
// visible themselves, which checks that visibility is judged up the whole parent chain.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapMenuUnclaimed,
    testing::Values(UnclaimedCase{"NoItemUnderTheTouch", Point(300, 300), [](MenuFixture&) {}},
                    UnclaimedCase{"ItemDisabled", Point(100, 100), [](MenuFixture& f) { f.button->setEnabled(false); }},
                    UnclaimedCase{"ItemHidden", Point(100, 100), [](MenuFixture& f) { f.button->setVisible(false); }},
                    UnclaimedCase{"MenuDisabled", Point(100, 100), [](MenuFixture& f) { f.menu->setEnabled(false); }},
                    UnclaimedCase{"AncestorHidden", Point(100, 100),
                                  [](MenuFixture& f) { f.scene->setVisible(false); }}),
    [](const testing::TestParamInfo<UnclaimedCase>& info) { return std::string(info.param.name); });

TEST(TapMenu, TopmostItemWinsWhereItemsOverlap) {
  MenuFixture f;
  int highTaps = 0, lateTaps = 0;
  TapItem* high = item(Point(100, 100), &highTaps);
  // The z of 5 goes to an item added before the last one, so its win can come only from z and not
  // from the order of adding.
  f.menu->addChild(high, 5);
  TapItem* late = item(Point(100, 100), &lateTaps);
  f.menu->addChild(late);
  TouchInjector().tap(Point(100, 100));
  EXPECT_EQ(highTaps, 1) << "highest z first";
  // What remains is the fixture's button and the late item at equal z, where the order of adding
  // decides.
  f.menu->removeChild(high);
  TouchInjector().tap(Point(100, 100));
  EXPECT_EQ(lateTaps, 1) << "then the last added";
  EXPECT_EQ(f.taps, 0);
}

TEST(TapMenu, HandlerOfAGoneTargetIsNotRun) {
  MenuFixture f;
  int runs = 0;
  {
    // The Retained lets go at the closing brace, but the autorelease pool still holds the node, so
    // it dies only when the next frame is stepped. The item must not keep its target alive, or the
    // handler would still run.
    Retained<Node> screen = Node::create();
    f.button->setHandler(screen.get(), [&runs](Node*) { ++runs; });
    EXPECT_EQ(f.button->target(), screen.get());
    EXPECT_TRUE(f.button->hasHandler());
  }
  f.frames.step();  // the screen's pool entry drains
  TouchInjector().tap(Point(100, 100));
  EXPECT_EQ(runs, 0);
}

TEST(TapMenu, ImageItemShowsTheImageOfItsState) {
  Retained<Node> normal = Node::create(), selected = Node::create(), disabled = Node::create();
  normal->setContentSize(Size(30, 20));
  ImageTapItem* it = ImageTapItem::create(normal.get(), selected.get(), disabled.get());
  EXPECT_EQ(it->contentSize(), Size(30, 20));
  // Spells out the visible images as letters, so comparing with a single letter also proves that
  // the other two are hidden.
  auto shown = [&] {
    return std::string(normal->isVisible() ? "n" : "") + (selected->isVisible() ? "s" : "") +
           (disabled->isVisible() ? "d" : "");
  };
  EXPECT_EQ(shown(), "n");
  it->selected();
  EXPECT_EQ(shown(), "s");
  it->unselected();
  it->setEnabled(false);
  EXPECT_EQ(shown(), "d");
}

TEST(TapMenu, LabelItemFollowsItsLabel) {
  int taps = 0;
  LabelTapItem* it = LabelTapItem::create(TextLabel::create("ab", "f", 10), nullptr, [&taps](Node*) { ++taps; });
  // Two ASCII characters at size 10 advance 5 each, giving 10 wide, and one line is 12.5 high;
  // four characters give 20.
  EXPECT_EQ(it->contentSize(), Size(10, 12.5f));
  it->setText("abcd");
  EXPECT_EQ(it->contentSize(), Size(20, 12.5f));
  it->activate();
  EXPECT_EQ(taps, 1);
}

namespace {
// Drops the press once the finger moves, as a menu inside a scroll area does.
class DragCancellingMenu : public TapMenu {
 public:
  static DragCancellingMenu* create() { return makeAutoreleased<DragCancellingMenu>(); }
  // The base still gets the move and may select an item again, so it is the _moved flag, not this
  // unselect, that keeps the release from activating.
  void onTouchMoved(Touch* touch) override {
    _moved = true;
    if (selectedItem()) selectedItem()->unselected();
    TapMenu::onTouchMoved(touch);
  }
  void onTouchEnded(Touch* touch) override {
    if (_moved) {
      // The base's onTouchEnded is skipped so that nothing activates, which means the menu has to
      // be put back to Waiting here. Clearing the flag lets the next press act as a normal tap.
      stopTracking();
      _moved = false;
      return;
    }
    TapMenu::onTouchEnded(touch);
  }

 private:
  bool _moved = false;
};
}  // namespace

TEST(TapMenu, SubclassCanFilterTheHooksAndCallTheBase) {
  RunningScene s;
  auto* menu = DragCancellingMenu::create();
  int taps = 0;
  menu->addChild(item(Point(100, 100), &taps));
  s.scene->addChild(menu);
  TouchInjector in;
  // The finger ends only 5 points away, still on the item, where a plain TapMenu would activate
  // it.
  in.drag(Point(100, 100), Point(105, 100), 1);
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(menu->state(), TapMenu::State::Waiting);
  // A second touch on the same menu shows that the earlier drag left no state behind.
  in.tap(Point(100, 100));
  EXPECT_EQ(taps, 1);
}
