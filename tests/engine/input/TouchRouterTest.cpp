/*
 * Sends injected touches and keys through the shared routers and compares the order of handler
 * calls with an expected journal. A began is offered to handlers in priority order; those that
 * claim it receive the touch's later phases, and a claimer that swallows keeps it from the
 * handlers behind it. The routers outlive a test, so handlers must be gone when it ends, and
 * destroying one is enough for that. Touches that are reinjected wait for a step of the frame
 * stepper instead of running inside the call.
 */
#include "engine/input/TouchRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeyRouter.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/KeyInjector.h"
#include "tests/support/TouchInjector.h"

using namespace engine;
using testing_support::FrameStepper;
using testing_support::KeyInjector;
using testing_support::TouchInjector;

namespace {

// Records "<name>:<phase>" into a shared journal; claims the began when told to.
class Recorder : public TouchHandler {
 public:
  // The journal is borrowed, not owned: it must outlive the recorder, which is why tests declare
  // it first.
  Recorder(std::vector<std::string>* journal, std::string name, bool claims = true)
      : _journal(journal), _name(std::move(name)), _claims(claims) {}
  bool onTouchBegan(Touch*) override {
    // Noted before the hook runs, so the entry stands ahead of whatever the hook causes.
    note("began");
    if (onBegan) onBegan();
    return _claims;
  }
  void onTouchMoved(Touch*) override { note("moved"); }
  void onTouchEnded(Touch*) override {
    note("ended");
    if (onEnded) onEnded();
  }
  void onTouchCancelled(Touch*) override { note("cancelled"); }
  std::function<void()> onBegan;
  std::function<void()> onEnded;

 private:
  void note(const char* phase) { _journal->push_back(_name + ":" + phase); }
  std::vector<std::string>* _journal;
  std::string _name;
  bool _claims;
};

using Journal = std::vector<std::string>;

}  // namespace

TEST(TouchRouter, BeganGoesInAscendingPriorityWithTiesInRegistrationOrder) {
  Journal j;
  // None of these claims, so the began passes through all four and the tap's ended reaches none.
  // Added as 10, 0, -128, 0, they are called as -128, 0, 0, 10.
  Recorder late(&j, "late", false), first(&j, "first", false), tieA(&j, "tieA", false), tieB(&j, "tieB", false);
  auto& r = TouchRouter::shared();
  r.add(&late, 10, true);
  r.add(&tieA, 0, true);
  r.add(&first, -128, true);
  r.add(&tieB, 0, true);
  TouchInjector().tap(Point(1, 1));
  EXPECT_EQ(j, (Journal{"first:began", "tieA:began", "tieB:began", "late:began"}));
}

TEST(TouchRouter, SwallowingClaimerStopsTheBeganAndOnlyClaimersGetTheRest) {
  struct Case {
    bool middleSwallows;
    Journal expected;
  };
  // Handler a declines the began and hears nothing more in either case. When b swallows, c never
  // sees the touch; when it does not, c claims as well, and both get the move and the end.
  for (const Case& k : {Case{true, {"a:began", "b:began", "b:moved", "b:ended"}},
                        Case{false, {"a:began", "b:began", "c:began", "b:moved", "c:moved", "b:ended", "c:ended"}}}) {
    Journal j;
    Recorder a(&j, "a", false), b(&j, "b"), c(&j, "c");
    auto& r = TouchRouter::shared();
    r.add(&a, -1, true);
    r.add(&b, 0, k.middleSwallows);
    r.add(&c, 1, true);
    TouchInjector in;
    in.down(3, Point(5, 5));
    in.move(3, Point(6, 6));
    in.up(3, Point(6, 6));
    EXPECT_EQ(j, k.expected) << "middle swallows: " << k.middleSwallows;
    r.remove(&a);
    r.remove(&b);
    r.remove(&c);
  }
}

TEST(TouchRouter, ClaimsAreKeptPerTouchId) {
  Journal j;
  Recorder a(&j, "a");
  TouchRouter::shared().add(&a, 0, true);
  TouchInjector in;
  in.down(1, Point(0, 0));
  in.up(1, Point(0, 0));
  in.move(1, Point(2, 2));    // after the end: no claim left
  in.cancel(2, Point(0, 0));  // never began
  EXPECT_EQ(j, (Journal{"a:began", "a:ended"}));
}

TEST(TouchRouter, ChangedPriorityReSortsTheHandlers) {
  Journal j;
  Recorder a(&j, "a", false), b(&j, "b", false);
  auto& r = TouchRouter::shared();
  r.add(&a, 0, true);
  r.add(&b, 5, true);
  // Moves b from behind a to in front of it, since -5 is below a's 0, without registering it
  // again.
  r.setPriority(&b, -5);
  EXPECT_EQ(r.priorityOf(&b), -5);
  TouchInjector().tap(Point(0, 0));
  EXPECT_EQ(j, (Journal{"b:began", "a:began"}));
}

TEST(TouchRouter, DeliverySwitchOffDropsEveryEventButEndedStillClearsClaims) {
  Journal j;
  Recorder a(&j, "a");
  auto& r = TouchRouter::shared();
  r.add(&a, 0, true);
  TouchInjector in;
  r.setDelivery(false);
  in.tap(Point(0, 0));
  EXPECT_TRUE(j.empty());

  r.setDelivery(true);
  in.down(1, Point(0, 0));
  r.setDelivery(false);
  in.move(1, Point(1, 1));
  // This ended is not delivered, but it must still clear the claim. Otherwise the move sent after
  // delivery is back on would reach a and add "a:moved".
  in.up(1, Point(1, 1));
  r.setDelivery(true);
  in.move(1, Point(2, 2));
  EXPECT_EQ(j, (Journal{"a:began"})) << "the dropped ended cleared the claim";
}

TEST(TouchRouter, HandlerRemovedDuringDispatchGetsNoFurtherCall) {
  Journal j;
  Recorder a(&j, "a", false), b(&j, "b", false);
  auto& r = TouchRouter::shared();
  r.add(&a, 0, true);
  r.add(&b, 1, true);
  // The removal happens while the began is on its way to b, so the router has to notice it in the
  // middle of a dispatch.
  a.onBegan = [&] { r.remove(&b); };
  TouchInjector().tap(Point(0, 0));
  EXPECT_EQ(j, (Journal{"a:began"}));
}

TEST(TouchRouter, HandlerAddedDuringDispatchWaitsForTheNextEvent) {
  Journal j;
  Recorder a(&j, "a", false), b(&j, "b", false);
  auto& r = TouchRouter::shared();
  r.add(&a, 0, true);
  a.onBegan = [&] { r.add(&b, 1, true); };
  TouchInjector in;
  in.tap(Point(0, 0));
  // Clears the hook so that the second tap does not add b again.
  a.onBegan = nullptr;
  in.tap(Point(0, 0));
  EXPECT_EQ(j, (Journal{"a:began", "a:began", "b:began"}));
}

TEST(TouchRouter, DestroyedHandlerLeavesTheRouter) {
  Journal j;
  {
    // Leaving the block destroys the handler while it is still registered. The router holds plain
    // pointers, so the handler has to take itself out.
    Recorder gone(&j, "gone");
    TouchRouter::shared().add(&gone, 0, true);
    EXPECT_TRUE(TouchRouter::shared().contains(&gone));
  }
  EXPECT_EQ(TouchRouter::shared().handlerCount(), 0u);
  TouchInjector().tap(Point(0, 0));
  EXPECT_TRUE(j.empty());
}

TEST(TouchRouter, KeptTouchIsDispatchedAgainAtTheNextStep) {
  FrameStepper f;
  Journal j;
  Recorder a(&j, "a");
  auto& r = TouchRouter::shared();
  r.add(&a, 0, true);
  // Keeps the touch alive after its real end, when the injector may let it go.
  Retained<Touch> kept;
  TouchInjector in;
  in.down(4, Point(3, 3));
  kept = in.touch(4);
  in.up(4, Point(3, 3));
  // Drops the entries of the real touch, so what follows comes from reinjection alone.
  j.clear();

  r.reinject(kept.get(), TouchPhase::Began);
  EXPECT_TRUE(j.empty()) << "nothing happens inside the call";
  f.step();
  EXPECT_EQ(j, (Journal{"a:began"}));
  r.reinject(kept.get(), TouchPhase::Ended);
  f.step();
  EXPECT_EQ(j, (Journal{"a:began", "a:ended"}));
}

TEST(TouchRouter, ReinjectionFromInsideAReinjectedTouchWaitsAnotherStep) {
  FrameStepper f;
  Journal j;
  Recorder a(&j, "a");
  auto& r = TouchRouter::shared();
  r.add(&a, 0, true);
  Retained<Touch> t = Touch::create(9, Point(1, 1));
  // Queues the ended while the began is being handled. It must not join the running step, so it
  // shows up after the second one.
  a.onBegan = [&] { r.reinject(t.get(), TouchPhase::Ended); };
  r.reinject(t.get(), TouchPhase::Began);
  f.step();
  EXPECT_EQ(j, (Journal{"a:began"}));
  f.step();
  EXPECT_EQ(j, (Journal{"a:began", "a:ended"}));
}

TEST(TouchRouter, TouchKeepsItsPreviousAndStartLocations) {
  Retained<Touch> t = Touch::create(2, Point(1, 2));
  t->moveTo(Point(3, 4));
  t->moveTo(Point(5, 6));
  EXPECT_EQ(t->id(), 2);
  EXPECT_EQ(t->location(), Point(5, 6));
  // The previous location is the one before the latest move, whereas the start stays where the
  // touch was created.
  EXPECT_EQ(t->previousLocation(), Point(3, 4));
  EXPECT_EQ(t->startLocation(), Point(1, 2));
}

namespace {
class KeyRecorder : public KeyHandler {
 public:
  KeyRecorder(Journal* j, std::string name) : _j(j), _name(std::move(name)) {}
  void onBackKey() override {
    _j->push_back(_name + ":back");
    if (onBack) onBack();
  }
  void onMenuKey() override { _j->push_back(_name + ":menu"); }
  std::function<void()> onBack;

 private:
  Journal* _j;
  std::string _name;
};
}  // namespace

TEST(KeyRouter, KeysReachEveryHandlerInRegistrationOrder) {
  Journal j;
  KeyRecorder a(&j, "a"), b(&j, "b"), c(&j, "c");
  auto& r = KeyRouter::shared();
  r.add(&a);
  r.add(&b);
  r.add(&c);
  // Removes b while the back key is being dispatched: b misses that key and the menu key, and c,
  // which follows it, is not skipped.
  a.onBack = [&] { r.remove(&b); };
  KeyInjector keys;
  keys.back();
  keys.menu();
  EXPECT_EQ(j, (Journal{"a:back", "c:back", "a:menu", "c:menu"}));
}
