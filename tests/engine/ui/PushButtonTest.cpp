/*
 * Drives a button with injected touches and direct calls to check three things: the events a touch
 * produces, the touches it claims, and the look of each state. A claimed touch is turned into
 * event bits that go through sendEvents, which runs the handlers whose mask shares a bit with
 * them. The button's state picks the title, font, colour and background, and the Normal look fills
 * in whatever a state lacks. ButtonFixture records the events of a button in a running scene,
 * while tests that need no touch use a bare button.
 */
#include "engine/ui/PushButton.h"

#include <gtest/gtest.h>

#include "engine/input/TouchRouter.h"
#include "tests/engine/ui/RunningScene.h"
#include "tests/support/TouchInjector.h"

using namespace engine;
using testing_support::TouchInjector;

namespace {

// A 100 x 50 button centred at (200, 200) (box from (150, 175) to (250, 225)) recording every event.
struct ButtonFixture : RunningScene {
  PushButton* button = PushButton::create("OK", "Font/Main.ttf", 20);
  std::vector<unsigned> events;
  ButtonFixture() {
    button->setPreferredSize(Size(100, 50));
    button->setPosition(200, 200);
    // 0x1FF is 511, the sum of the nine event values from 1 to 256, so no event goes unrecorded.
    // The handler writes into this fixture and must not be run after it is gone.
    button->addHandler(
        nullptr, [this](Node*, unsigned e) { events.push_back(e); }, 0x1FF);
    scene->addChild(button);
  }
};

// The first two points are inside the button's box and differ, so a move between them is a real
// one; the last is well outside.
const Point kIn(200, 200), kIn2(210, 205), kOut(400, 400);

struct TouchCase {
  // Also used as the end of the generated test's name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  std::vector<std::pair<char, Point>> steps;  // d(own), m(ove), u(p), c(ancel)
  std::vector<unsigned> events;
};

// GoogleTest finds this through the argument's type and prints the case name in a failure instead
// of the raw bytes.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class PushButtonEvents : public testing::TestWithParam<TouchCase> {};

}  // namespace

TEST_P(PushButtonEvents, TouchSequenceSendsTheEventBits) {
  ButtonFixture f;
  TouchInjector in;
  for (const auto& [kind, p] : GetParam().steps) {
    if (kind == 'd') in.down(0, p);
    if (kind == 'm') in.move(0, p);
    if (kind == 'u') in.up(0, p);
    if (kind == 'c') in.cancel(0, p);
  }
  // The whole list is compared, so an extra, missing or misplaced event fails the case.
  EXPECT_EQ(f.events, GetParam().events);
  EXPECT_FALSE(f.button->isHighlighted()) << "the end of a touch ends the highlight";
}

// A move sends one event, chosen by where the finger was and where it is now. In OutAndBack the
// first move leaves the box and gives DragExit, the second stays outside and gives DragOutside,
// and the third comes back and gives DragEnter, not DragInside. A touch that begins outside is not
// claimed, so moving it onto the button later sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushButtonEvents,
    testing::Values(
        TouchCase{"TapInside", {{'d', kIn}, {'u', kIn}}, {ButtonEvent::TouchDown, ButtonEvent::TouchUpInside}},
        TouchCase{"DragInsideThenUp",
                  {{'d', kIn}, {'m', kIn2}, {'u', kIn2}},
                  {ButtonEvent::TouchDown, ButtonEvent::DragInside, ButtonEvent::TouchUpInside}},
        TouchCase{"OutAndBack",
                  {{'d', kIn}, {'m', kOut}, {'m', kOut}, {'m', kIn}, {'u', kIn}},
                  {ButtonEvent::TouchDown, ButtonEvent::DragExit, ButtonEvent::DragOutside, ButtonEvent::DragEnter,
                   ButtonEvent::TouchUpInside}},
        TouchCase{"ReleasedOutside",
                  {{'d', kIn}, {'m', kOut}, {'u', kOut}},
                  {ButtonEvent::TouchDown, ButtonEvent::DragExit, ButtonEvent::TouchUpOutside}},
        TouchCase{"Cancelled", {{'d', kIn}, {'c', kIn}}, {ButtonEvent::TouchDown, ButtonEvent::TouchCancel}},
        TouchCase{"BeganOutsideIsNotClaimed", {{'d', kOut}, {'m', kIn}, {'u', kIn}}, {}}),
    [](const testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

// Each event is a single bit, so several can be joined in one mask. The numbers must not change,
// because masks are also written as plain numbers, as with 0x1FF in these tests.
TEST(PushButton, EventValuesAreTheLayoutBits) {
  EXPECT_EQ(ButtonEvent::TouchDown, 1u);
  EXPECT_EQ(ButtonEvent::DragInside, 2u);
  EXPECT_EQ(ButtonEvent::DragOutside, 4u);
  EXPECT_EQ(ButtonEvent::DragEnter, 8u);
  EXPECT_EQ(ButtonEvent::DragExit, 16u);
  EXPECT_EQ(ButtonEvent::TouchUpInside, 32u);
  EXPECT_EQ(ButtonEvent::TouchUpOutside, 64u);
  EXPECT_EQ(ButtonEvent::TouchCancel, 128u);
  EXPECT_EQ(ButtonEvent::ValueChanged, 256u);
}

TEST(PushButton, HighlightedWhileTheFingerIsInside) {
  ButtonFixture f;
  TouchInjector in;
  in.down(0, kIn);
  EXPECT_TRUE(f.button->isHighlighted());
  EXPECT_EQ(f.button->state(), ButtonState::Highlighted);
  // Leaving the box ends the highlight but not the touch: the button goes on following the finger
  // and lights up again when it returns.
  in.move(0, kOut);
  EXPECT_FALSE(f.button->isHighlighted());
  in.move(0, kIn);
  EXPECT_TRUE(f.button->isHighlighted());
  in.up(0, kIn);
  EXPECT_EQ(f.button->state(), ButtonState::Normal);
}

TEST(PushButton, DisabledOrHiddenButtonClaimsNothingAndClaimedTouchIsSwallowed) {
  ButtonFixture f;
  // The counter would take any tap that gets past the button, so its count shows which taps the
  // button let through.
  ClaimCounter* behind = ClaimCounter::make(0);
  f.scene->addChild(behind);
  TouchInjector in;
  in.tap(kIn);
  EXPECT_EQ(behind->count, 0) << "the button (-128) swallowed it";
  f.button->setEnabled(false);
  in.tap(kIn);
  // Enabled again before being hidden, so that the next tap tests visibility alone.
  f.button->setEnabled(true);
  f.button->setVisible(false);
  in.tap(kIn);
  EXPECT_EQ(behind->count, 2);
  // These come from the first tap; the other two reached the counter without sending any event.
  EXPECT_EQ(f.events, (std::vector<unsigned>{ButtonEvent::TouchDown, ButtonEvent::TouchUpInside}));
}

TEST(PushButton, HandlersRunInRegistrationOrderWhenTheirMaskMeetsTheEvents) {
  Retained<PushButton> b = PushButton::create();
  std::vector<std::string> runs;
  // The node only identifies its handlers, so that they can be removed together later; the handler
  // added with null has no such owner.
  Retained<Node> screen = Node::create();
  b->addHandler(
      screen.get(), [&](Node*, unsigned) { runs.push_back("up"); }, ButtonEvent::TouchUpInside);
  b->addHandler(
      nullptr, [&](Node*, unsigned) { runs.push_back("any"); }, 0x1FF);
  b->addHandler(
      screen.get(), [&](Node*, unsigned) { runs.push_back("down"); }, ButtonEvent::TouchDown);
  b->sendEvents(ButtonEvent::TouchUpInside);
  // ValueChanged is 256 and meets only the 0x1FF mask, which accounts for the second "any".
  b->sendEvents(ButtonEvent::ValueChanged);
  EXPECT_EQ(runs, (std::vector<std::string>{"up", "any", "any"}));
  runs.clear();
  b->removeHandler(screen.get(), ButtonEvent::TouchUpInside | ButtonEvent::TouchDown);
  // Both bits go out in one call, and a handler matching both still runs once. The handler without
  // a target was not touched by the removal.
  b->sendEvents(ButtonEvent::TouchUpInside | ButtonEvent::TouchDown);
  EXPECT_EQ(runs, (std::vector<std::string>{"any"}));
}

// Touch handling has to go through the virtual sendEvents, or a subclass that adds something such
// as a sound would miss events caused by a finger.
TEST(PushButton, SendEventsIsVirtualForSubclasses) {
  struct Sounding : PushButton {
    void sendEvents(unsigned events) override {
      PushButton::sendEvents(events);
      // A tap sends TouchDown and TouchUpInside in separate calls, so comparing for equality
      // counts one sound per tap.
      if (events == ButtonEvent::TouchUpInside) ++sounds;
    }
    int sounds = 0;
  };
  RunningScene s;
  // PushButton::create would make the base class, so the subclass is set up by hand: new, init,
  // then autorelease, with addChild keeping it alive in the scene.
  auto* b = new Sounding();
  b->init();
  b->autorelease();
  b->setPreferredSize(Size(10, 10));
  b->setPosition(50, 50);
  s.scene->addChild(b);
  TouchInjector().tap(Point(50, 50));
  EXPECT_EQ(b->sounds, 1);
}

TEST(PushButton, StatesWithoutTheirOwnLookUseNormals) {
  Retained<PushButton> b = PushButton::create("Go", "Font/A.ttf", 24);
  b->setTitle(ButtonState::Highlighted, "Going");
  b->setTitleColor(ButtonState::Disabled, Rgb::Black);
  EXPECT_EQ(b->title(ButtonState::Disabled), "Go");
  EXPECT_EQ(b->title(ButtonState::Highlighted), "Going");
  // Font and size were given once at creation, and states without their own fall back to them.
  EXPECT_EQ(b->titleFont(ButtonState::Selected), "Font/A.ttf");
  EXPECT_FLOAT_EQ(b->titleSize(ButtonState::Highlighted), 24);
  EXPECT_EQ(b->titleColor(ButtonState::Disabled), Rgb::Black);
  EXPECT_EQ(b->titleColor(ButtonState::Normal), Rgb::White);
  b->setHighlighted(true);
  EXPECT_EQ(b->currentTitle(), "Going");
  // Disabled outranks the highlight that is still set. It has a colour of its own but no title, so
  // the title comes from Normal: the fallback works for each property separately.
  b->setEnabled(false);
  EXPECT_EQ(b->state(), ButtonState::Disabled);
  EXPECT_EQ(b->currentTitle(), "Go");
  Node* bg = Node::create();
  bg->setContentSize(Size(80, 30));
  b->setBackground(ButtonState::Normal, bg);
  EXPECT_EQ(b->background(ButtonState::Highlighted), bg);
  // No preferred size was set, so the button takes the size of its background.
  EXPECT_EQ(b->contentSize(), Size(80, 30));
  // The router gives 0 for a node it does not know, while the button itself keeps the priority it
  // will use once it runs.
  EXPECT_EQ(TouchRouter::shared().priorityOf(b.get()), 0) << "not registered while not running";
  EXPECT_EQ(b->touchPriority(), PushButton::kDefaultPriority);
}
