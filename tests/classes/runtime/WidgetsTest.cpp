/*
 * Drives small UI widgets with injected touches and stepped frames: a spinner that switches touch
 * delivery off, a menu limited to a rectangle, a list that swallows touches, and items and buttons
 * that play a sound. The widgets go into the fixture's scene where they need touches or a layout,
 * and the outcome is read from shared state: the TouchRouter's delivery switch, the call log of
 * Audio, or a counter lying beneath. That state outlives a single step, so tests clear the audio
 * log before the part they measure and put the switch back after changing it by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/LoadCCB.h"
#include "engine/input/TouchRouter.h"
#include "engine/layout/Timelines.h"
#include "engine/services/Audio.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/ListCell.h"
#include "runtime/CCActivityIndicator.h"
#include "runtime/CCControlSoundButton.h"
#include "runtime/CCMenuItemSound.h"
#include "runtime/CCTableViewBlock.h"
#include "runtime/DialogLayer.h"
#include "runtime/SVMenu.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/classes/runtime/TouchCounter.h"
#include "tests/support/TouchInjector.h"

namespace {

using engine::TouchRouter;

// Compares whole log entries, so the folder, the file name and loop=0 must all match; a looping
// effect of the same name does not count. It searches everything logged since the last
// clearCalls().
bool played(const std::string& file) {
  const auto& calls = engine::Audio::shared().calls();
  return std::find(calls.begin(), calls.end(), "playEffect CCBPublish/Sound/" + file + " loop=0") != calls.end();
}

// Three 100 × 50 cells.
class ThreeCells : public engine::CellSource {
 public:
  int cellCount(engine::CellList*) override { return 3; }
  engine::Size cellSize(engine::CellList*) override { return {100, 50}; }
  // Reuses a recycled cell when the list has one and creates a new one otherwise, since
  // dequeueCell() can return null. Three cells of 50 give a content height of 150, the height of
  // the views built below.
  engine::ListCell* cellAt(engine::CellList* list, int) override {
    engine::ListCell* cell = list->dequeueCell();
    return cell ? cell : engine::ListCell::create();
  }
};

struct WidgetsTest : GameLayoutFixture {
  // The counter shows whether a touch got past the widget under test: it stays at zero when the
  // widget swallowed the touch.
  TouchCounter* addBeneath() {
    TouchCounter* b = TouchCounter::create(100);
    scene->addChild(b);
    return b;
  }
  testing_support::TouchInjector touches;
};

}  // namespace

TEST_F(WidgetsTest, SpinnerIsHiddenUntilItStarts) {
  CCActivityIndicator* spinner = CCActivityIndicator::create();
  ASSERT_NE(spinner->indicator(), nullptr);
  EXPECT_TRUE(spinner->getHidesWhenStopped());
  scene->addChild(spinner, 999);
  EXPECT_FALSE(spinner->indicator()->isVisible());
}

// Delivery is one switch for the whole router: starting the spinner turns it off and stopping
// turns it back on, so a start without a stop leaves the screen deaf to touches.
TEST_F(WidgetsTest, SpinningShowsTheIndicatorPlaysDefaultAndBlocksTouches) {
  CCActivityIndicator* spinner = CCActivityIndicator::create();
  scene->addChild(spinner, 999);
  spinner->startAnimating();
  EXPECT_TRUE(spinner->indicator()->isVisible());
  EXPECT_EQ(engine::Timelines::of(spinner->indicator())->running(), "Default");
  EXPECT_FALSE(TouchRouter::shared().delivery());
  f.stepFor(1.5f);  // "Default" loops
  EXPECT_EQ(engine::Timelines::of(spinner->indicator())->running(), "Default");
  spinner->stopAnimating();
  EXPECT_FALSE(spinner->indicator()->isVisible());
  EXPECT_TRUE(TouchRouter::shared().delivery());
}

TEST_F(WidgetsTest, SpinnerThatKeepsItsIndicatorStaysVisibleWhenStopped) {
  CCActivityIndicator* spinner = CCActivityIndicator::create();
  spinner->setHidesWhenStopped(false);
  scene->addChild(spinner, 999);
  spinner->startAnimating();
  spinner->stopAnimating();
  EXPECT_TRUE(spinner->indicator()->isVisible());
}

// Here the test, not the spinner, turned delivery off. Stopping an idle spinner must not turn it
// on, or it would undo a block that somebody else holds.
TEST_F(WidgetsTest, StoppingASpinnerThatNeverStartedLeavesTheSwitch) {
  CCActivityIndicator* spinner = CCActivityIndicator::create();
  scene->addChild(spinner, 999);
  TouchRouter::shared().setDelivery(false);
  spinner->stopAnimating();
  EXPECT_FALSE(TouchRouter::shared().delivery());
  // The router is shared by the whole process, so the switch is put back for the tests that
  // follow.
  TouchRouter::shared().setDelivery(true);
}

// The spinner's own state and the delivery switch can disagree: showing a dialog turns delivery on
// so that it can be answered, while the spinner still reports that it is animating.
TEST_F(WidgetsTest, DialogDisplayedWhileSpinningTurnsDeliveryOn) {
  CCActivityIndicator* spinner = CCActivityIndicator::create();
  scene->addChild(spinner, 999);
  spinner->startAnimating();
  DialogLayer* dialog = DialogLayer::create();
  scene->addChild(dialog);
  dialog->show();
  f.step();
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_TRUE(TouchRouter::shared().delivery());
}

TEST_F(WidgetsTest, SpinnerWithoutItsLayoutStillBlocksTouches) {
  // Both the root and the search path now lead to the writable folder, where the spinner's layout
  // is not found. The spinner is still created, with a null indicator, and start and stop have to
  // work without it.
  engine::Files::shared().setResourceRoot(writable.path());
  engine::Files::shared().setSearchPaths({""});
  CCActivityIndicator* spinner = CCActivityIndicator::create();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->indicator(), nullptr);
  scene->addChild(spinner, 999);
  spinner->startAnimating();
  EXPECT_FALSE(TouchRouter::shared().delivery());
  spinner->stopAnimating();
  EXPECT_TRUE(TouchRouter::shared().delivery());
}

namespace {

// An SVMenu over the left half of the screen with one 60 × 60 item at (100, 100) and one at (500, 100).
struct SVMenuTest : WidgetsTest {
  SVMenu* menu = nullptr;
  int tapped = 0;
  void SetUp() override {
    // The base fixture goes first because it provides the scene the menu is added to. The
    // rectangle spans x from 0 to 320, so the item at 100 can start a touch and the one at 500
    // cannot; both raise the same counter.
    WidgetsTest::SetUp();
    menu = SVMenu::create();
    menu->setTouchRect(engine::Rect(0, 0, 320, 960));
    for (float x : {100.0f, 500.0f}) {
      auto* item = engine::ImageTapItem::create();
      item->setContentSize({60, 60});
      item->setPosition(x, 100);
      item->setHandler(menu, [this](engine::Node*) { ++tapped; });
      menu->addChild(item);
    }
    scene->addChild(menu);
  }
};

struct MoveCase {
  const char* name;
  float points;  // at 160 dpi and scale 1, 7 points are 0.04375 inch
  int tapped;
  // GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class SVMenuMoveTest : public SVMenuTest, public ::testing::WithParamInterface<MoveCase> {};

}  // namespace

TEST_F(SVMenuTest, StartsWithItsOwnBoxAsTheTouchRectangle) {
  // This menu has no parent to keep it alive, so the handle holds it for the length of the test.
  engine::Retained<SVMenu> fresh = SVMenu::create();
  EXPECT_EQ(fresh->touchRect().size, fresh->contentSize());
}

TEST_F(SVMenuTest, TouchBeginningOutsideTheRectangleIsIgnoredEvenOnAnItem) {
  touches.tap({500, 100});
  EXPECT_EQ(tapped, 0);
  // The second tap proves that the handler works, so the zero before it comes from the rectangle
  // and not from a dead item.
  touches.tap({100, 100});
  EXPECT_EQ(tapped, 1);
}

// Even the longer move ends at x = 108, still within the 60-point-wide item, so the drop is caused
// by the distance and not by leaving the item. The menu must return to Waiting in both cases,
// ready for the next touch.
TEST_P(SVMenuMoveTest, MovingPastTheThresholdDropsTheItem) {
  touches.down(1, {100, 100});
  touches.move(1, {100 + GetParam().points, 100});
  touches.up(1, {100 + GetParam().points, 100});
  EXPECT_EQ(tapped, GetParam().tapped);
  EXPECT_EQ(menu->state(), engine::TapMenu::State::Waiting);
}

// 6.4 / 160 is 0.04 inch, below the limit, and the tap counts; 8 / 160 is 0.05 inch, above it, and
// the tap is dropped. The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Moves, SVMenuMoveTest,
                         ::testing::Values(MoveCase{"FourHundredthsOfAnInch", 6.4f, 1},
                                           MoveCase{"FiveHundredthsOfAnInch", 8.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetsTest, BlockingTableSwallowsWhatItClaims) {
  TouchCounter* beneath = addBeneath();
  ThreeCells source;
  CCTableViewBlock* block = CCTableViewBlock::create(&source, {100, 150});
  EXPECT_EQ(block->contentSize().height, 150);
  EXPECT_EQ(block->container()->contentSize().height, 150);
  scene->addChild(block);
  touches.tap({50, 50});
  EXPECT_EQ(beneath->touches, 0);
  touches.tap({300, 500});  // outside the view
  // The total is 1 after two taps, which confirms that the first one never got through, not even
  // late.
  EXPECT_EQ(beneath->touches, 1);
}

// Same source, view size and tap as in the blocking test, so the difference in the count comes
// from CCTableViewBlock alone.
TEST_F(WidgetsTest, PlainTableLetsItsTouchesThrough) {
  TouchCounter* beneath = addBeneath();
  ThreeCells source;
  scene->addChild(engine::CellList::create(&source, {100, 150}));
  touches.tap({50, 50});
  EXPECT_EQ(beneath->touches, 1);
}

namespace {

// A displayed confirm dialog whose cancel is a sound item at half scale.
const char* const kSoundItem = R"({ "format": 1, "root": { "class": "ConfirmDialog", "children": [
  { "class": "Menu", "tag": 1, "children": [
    { "class": "CCMenuItemSound", "tag": 1, "position": [200, 200], "size": [80, 80], "scale": 0.5,
      "tap": { "selector": "cancelClicked", "target": "root" }, "custom": { "sound": "click.mp3" } } ] } ] } })";

// Loads the layout from a file, because the sound name and the tap selector are bound while the
// layout is read. A failed ASSERT in SetUp keeps the test body from running, so the tests may use
// item without a null check.
struct SoundItemTest : WidgetsTest {
  CCMenuItemSound* item = nullptr;
  void SetUp() override {
    WidgetsTest::SetUp();
    writeFile("CCBPublish/CCB/SoundItem.ccbi", kSoundItem);
    DialogLayer* dialog = dynamic_cast<DialogLayer*>(loadCCB("CCBPublish/CCB/SoundItem.ccbi"));
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog);
    dialog->show();
    f.step();
    // Both steps use tag 1: the first finds the menu in the dialog, the second the item in the
    // menu.
    item = dynamic_cast<CCMenuItemSound*>(dialog->childByTag(1)->childByTag(1));
    ASSERT_NE(item, nullptr);
    // Comes last, so that sounds made while the dialog opens are not taken for the item's own.
    engine::Audio::shared().clearCalls();
  }
};

}  // namespace

// The growth is relative to the item's base scale: 0.5 × 1.1 = 0.55, not 1.1. Sliding off the item
// restores 0.5 at once, and a release out there plays nothing.
TEST_F(SoundItemTest, GrowsByATenthWhilePressed) {
  EXPECT_EQ(item->sound(), "click.mp3");
  EXPECT_FLOAT_EQ(item->baseScale(), 0.5f);
  touches.down(1, {200, 200});
  EXPECT_FLOAT_EQ(item->scale(), 0.55f);
  touches.move(1, {400, 400});
  EXPECT_FLOAT_EQ(item->scale(), 0.5f);
  touches.up(1, {400, 400});
  EXPECT_FALSE(played("click.mp3"));
}

TEST_F(SoundItemTest, TapPlaysTheSoundAfterTheAction) {
  touches.tap({200, 200});  // the cancel closes the dialog, item and all
  EXPECT_TRUE(played("click.mp3"));
}

TEST_F(SoundItemTest, DisabledItemPlaysNothing) {
  item->setEnabled(false);
  // Calling activate() directly goes round the touch handling, so the item itself has to honour
  // the disabled state.
  item->activate();
  EXPECT_FALSE(played("click.mp3"));
}

TEST_F(WidgetsTest, SoundButtonPlaysOnlyForTouchUpInside) {
  engine::Retained<CCControlSoundButton> button = CCControlSoundButton::create();
  ASSERT_TRUE(button->bindCustom(button.get(), "sound", engine::CustomValue::ofString("ok.mp3")));
  // Only a string under the name "sound" is accepted; a number, or another name, makes bindCustom
  // return false.
  EXPECT_FALSE(button->bindCustom(button.get(), "sound", engine::CustomValue::ofInt(3)));
  EXPECT_FALSE(button->bindCustom(button.get(), "other", engine::CustomValue::ofString("x")));
  int pressed = 0;
  // The mask ~0u has all bits set, so the handler hears each event sent below.
  button->addHandler(
      button.get(), [&](engine::Node*, unsigned) { ++pressed; }, ~0u);
  engine::Audio::shared().clearCalls();
  // The sound needs TouchUpInside on its own: the third value contains that bit together with
  // TouchDown and still stays silent. The silent cases run first because the log is not cleared
  // between them.
  for (unsigned events :
       std::initializer_list<unsigned>{engine::ButtonEvent::TouchDown, engine::ButtonEvent::ValueChanged,
                                       engine::ButtonEvent::TouchUpInside | engine::ButtonEvent::TouchDown}) {
    button->sendEvents(events);
    EXPECT_FALSE(played("ok.mp3")) << events;
  }
  button->sendEvents(engine::ButtonEvent::TouchUpInside);
  EXPECT_TRUE(played("ok.mp3"));
  // Three sends in the loop and one after it; the combined mask counts as one call, not two.
  EXPECT_EQ(pressed, 4);
}
