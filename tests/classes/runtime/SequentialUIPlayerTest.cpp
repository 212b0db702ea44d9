/*
 * Checks a player that shows queued dialogs one at a time on a node and runs a completion callback
 * after the last. A dialog passes from add into the queue, is put on the scene when its turn
 * comes, and has to report onComplete before the next one follows in a later frame. The fake
 * dialogs and the callback write to one list of events, so a test can compare the whole order.
 * Aborting ends a player early, after which it shows nothing more and does not complete.
 */
#include "runtime/SequentialUIPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "tests/classes/runtime/SceneFixture.h"

namespace {

// A dialog that displays itself on a node timer after its show delay and records when.
class FakeDialog : public engine::Node, public SequencedDialog {
 public:
  // The dialog is autoreleased, so a queue, a parent or the test has to hold it if it is to last.
  static FakeDialog* create(std::vector<std::string>* events, std::string name) {
    auto* d = new FakeDialog();
    d->_events = events;
    d->_name = std::move(name);
    d->autorelease();
    return d;
  }
  engine::Node* dialogNode() override { return this; }
  void show(float delay) override {
    shownAtMs = engine::Clock::wallMs();
    _events->push_back("show " + _name);
    // The timer advances only as frames step. The display function is looked up when the timer
    // fires, so one that was taken away during the delay is not called.
    after("display", delay, [this](float) {
      displayedAtMs = engine::Clock::wallMs();
      _events->push_back("display " + _name);
      if (_onDisplayed) _onDisplayed();
    });
  }
  void setOnDisplayed(std::function<void()> fn) override { _onDisplayed = std::move(fn); }

  // Both times stay at -1 until the event has happened.
  std::int64_t shownAtMs = -1;
  std::int64_t displayedAtMs = -1;

 private:
  std::vector<std::string>* _events = nullptr;
  std::string _name;
  std::function<void()> _onDisplayed;
};

struct PlayerTest : SceneFixture {
  CallbackHelper* completion() {
    return CallbackHelper::create([this] { events.push_back("complete"); });
  }

  std::vector<std::string> events;
};

}  // namespace

TEST_F(PlayerTest, EmptyQueueCompletesOnTheNextFrameNotAtOnce) {
  auto* player = new SequentialUIPlayer(scene, completion());
  player->show(0);
  // The completion may not run inside show, so code after that call still comes before it.
  EXPECT_TRUE(events.empty());
  f.step();
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(PlayerTest, AbortAllEndsEveryPlayerStillRunningWithItsQueue) {
  auto* first = new SequentialUIPlayer(scene, completion());
  // The weak references leave ownership to the scene and the queue, which lets the test see that
  // the queued dialog was freed.
  engine::WeakRef<engine::Node> shown(FakeDialog::create(&events, "a"));
  engine::WeakRef<engine::Node> queued(FakeDialog::create(&events, "b"));
  first->add(dynamic_cast<FakeDialog*>(shown.get()));
  first->add(dynamic_cast<FakeDialog*>(queued.get()));
  first->show(0);
  // This player is never shown, yet abortAll has to end it too.
  auto* second = new SequentialUIPlayer(scene, completion());
  second->add(FakeDialog::create(&events, "c"));
  f.step();
  shown.get()->removeFromParent(true);  // its screen went: nothing reaches the player any more
  SequentialUIPlayer::abortAll();
  f.stepFrames(2);
  EXPECT_EQ(queued.get(), nullptr) << "the queue went with its player";
  EXPECT_EQ(events, (std::vector<std::string>{"show a", "display a"})) << "nothing more shown, no completion";
}

TEST_F(PlayerTest, DialogsFollowEachOtherAfterEachCompletes) {
  auto* player = new SequentialUIPlayer(scene, completion());
  std::vector<FakeDialog*> dialogs;
  for (const char* name : {"a", "b", "c"}) {
    dialogs.push_back(FakeDialog::create(&events, name));
    player->add(dialogs.back());
  }
  std::vector<std::string> displayed;
  // Only the second dialog is named, so the expected list "?", "b", "?" proves that the delegate
  // received the right dialog each time.
  player->setDialogDisplayDelegate([&](SequencedDialog* d) { displayed.push_back(d == dialogs[1] ? "b" : "?"); });
  player->show(0.2f);
  EXPECT_EQ(dialogs[0]->parent(), scene);
  EXPECT_EQ(dialogs[1]->parent(), nullptr);
  f.stepFor(1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"show a", "display a"}));
  EXPECT_EQ(dialogs[1]->parent(), nullptr);  // waits for the first to complete

  for (int i = 0; i < 3; ++i) {
    dialogs[i]->onComplete();
    f.stepFor(1.0f);
    // The delay of 0.2 given to show applies to each dialog, not just the first. The 40 ms above
    // it allow for the timer firing on a whole frame.
    EXPECT_GE(dialogs[i]->displayedAtMs - dialogs[i]->shownAtMs, 200);
    EXPECT_LT(dialogs[i]->displayedAtMs - dialogs[i]->shownAtMs, 240);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"show a", "display a", "show b", "display b", "show c", "display c",
                                              "complete"}));
  EXPECT_EQ(displayed, (std::vector<std::string>{"?", "b", "?"}));
  // The player does not take completed dialogs off the scene, so all three are still there.
  EXPECT_EQ(scene->childCount(), 3u);
}

// Adding a dialog to the queue replaces its callback by the player's own, so "own" does not appear
// among the events.
TEST_F(PlayerTest, QueuedDialogLosesItsOwnCompletionCallback) {
  auto* player = new SequentialUIPlayer(scene, completion());
  auto* dialog = FakeDialog::create(&events, "a");
  dialog->setOnCompleteCallback(CallbackHelper::create([this] { events.push_back("own"); }));
  player->add(dialog);
  player->show(0);
  f.step();
  dialog->onComplete();
  f.stepFrames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"show a", "display a", "complete"}));
}

TEST_F(PlayerTest, AbortShowsNoQueuedDialogAndNeverCompletes) {
  auto* player = new SequentialUIPlayer(scene, completion());
  auto* a = FakeDialog::create(&events, "a");
  auto* b = FakeDialog::create(&events, "b");
  // This reference keeps the second dialog alive past the abort; a count of 1 at the end means
  // that nobody else holds it.
  engine::Retained<FakeDialog> keepB = b;
  player->add(a);
  player->add(b);
  player->show(0);
  f.step();
  player->abort();
  a->onComplete();  // the dialog on screen completes after the player is gone
  f.stepFrames(5);
  EXPECT_EQ(events, (std::vector<std::string>{"show a", "display a"}));
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(keepB->refCount(), 1);  // the queue's reference was released
}

// The dialog already on the scene still displays itself once its 0.2 seconds are over, but the
// player's delegate is no longer told.
TEST_F(PlayerTest, AbortBeforeTheDialogDisplaysSkipsThePlayersDelegate) {
  auto* player = new SequentialUIPlayer(scene, completion());
  int delegated = 0;
  player->setDialogDisplayDelegate([&](SequencedDialog*) { ++delegated; });
  player->add(FakeDialog::create(&events, "a"));
  player->show(0.2f);
  player->abort();
  f.stepFor(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"show a", "display a"}));
  EXPECT_EQ(delegated, 0);
}

// The static form takes the player as a pointer and accepts null, so a caller need not test it
// first.
TEST_F(PlayerTest, AbortOfANullPlayerDoesNothing) { SequentialUIPlayer::abort(nullptr); }
