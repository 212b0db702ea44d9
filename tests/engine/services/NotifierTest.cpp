/*
 * Checks how the shared Notifier delivers posts: by the text of the name, in order of
 * registration, and optionally only for one sender. Registrations belong to a target object and
 * end when it is removed or destroyed, so a test must keep its watchers alive for as long as it
 * expects calls. The journals record which callbacks ran and in what order, including when a
 * callback changes the registrations during a post.
 */
#include "engine/services/Notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// A plain engine object to observe with.
class Watcher : public RefCounted {};

// A new object starts with one reference and the handle adds a second, so the creator's own is
// given up here.
Retained<Watcher> makeWatcher() {
  Retained<Watcher> w(new Watcher);
  w->release();  // the handle holds the only reference
  return w;
}

}  // namespace

TEST(Notifier, DeliversInRegistrationOrderByNameText) {
  Journal j;
  auto a = makeWatcher(), b = makeWatcher(), c = makeWatcher();
  Notifier& n = Notifier::shared();
  n.observe(b.get(), "RoleUpdated", [&](RefCounted*) { j.push_back("b"); });
  // The name is put together at run time, so a match depends on its characters and not on the
  // address of a literal.
  n.observe(a.get(), std::string("Role") + "Updated", [&](RefCounted*) { j.push_back("a"); });
  n.observe(c.get(), "Other", [&](RefCounted*) { j.push_back("c"); });
  n.post(std::string("RoleUpdated"));
  EXPECT_EQ(j, (Journal{"b", "a"}));
}

TEST(Notifier, PassesThePayloadAndFiltersBySender) {
  auto target = makeWatcher(), other = makeWatcher();
  Retained<BoxedString> mine(BoxedString::create("mine"));
  Retained<BoxedString> theirs(BoxedString::create("theirs"));
  Journal j;
  Notifier& n = Notifier::shared();
  // The last argument limits this observer to posts that carry mine; the observer without it hears
  // every "Pay".
  n.observe(
      target.get(), "Pay", [&](RefCounted* p) { j.push_back("only:" + static_cast<BoxedString*>(p)->value()); },
      mine.get());
  n.observe(other.get(), "Pay", [&](RefCounted* p) { j.push_back(p ? "any:payload" : "any:none"); });
  n.post("Pay", theirs.get());
  n.post("Pay", mine.get());
  n.post("Pay");
  // theirs reaches only the unfiltered observer, mine reaches both in order of registration, and
  // the post without a payload passes the filtered one by.
  EXPECT_EQ(j, (Journal{"any:payload", "only:mine", "any:payload", "any:none"}));
}

TEST(Notifier, ObserverRemovedDuringAPostIsSkippedAndOneAddedWaits) {
  Journal j;
  auto first = makeWatcher(), second = makeWatcher(), third = makeWatcher(), late = makeWatcher();
  Notifier& n = Notifier::shared();
  // All the changes happen while the post is under way: second is removed before its turn, first
  // removes itself, and late is added too late for this round. The next post therefore reaches
  // third and then late.
  n.observe(first.get(), "Tick", [&](RefCounted*) {
    j.push_back("first");
    n.remove(second.get(), "Tick");
    n.removeAll(first.get());
    n.observe(late.get(), "Tick", [&](RefCounted*) { j.push_back("late"); });
  });
  n.observe(second.get(), "Tick", [&](RefCounted*) { j.push_back("second"); });
  n.observe(third.get(), "Tick", [&](RefCounted*) { j.push_back("third"); });
  n.post("Tick");
  EXPECT_EQ(j, (Journal{"first", "third"}));
  j.clear();
  n.post("Tick");
  EXPECT_EQ(j, (Journal{"third", "late"}));
}

TEST(Notifier, RemoveOneNameOrEveryNameOfATarget) {
  Journal j;
  auto t = makeWatcher();
  Notifier& n = Notifier::shared();
  // name is captured by value because the loop variable is gone by the time the callback runs.
  for (const char* name : {"A", "B", "C"}) n.observe(t.get(), name, [&j, name](RefCounted*) { j.push_back(name); });
  n.remove(t.get(), "B");
  for (const char* name : {"A", "B", "C"}) n.post(name);
  EXPECT_EQ(j, (Journal{"A", "C"}));
  n.removeAll(t.get());
  n.post("A");
  n.post("C");
  EXPECT_EQ(j.size(), 2u);
}

TEST(Notifier, ObservingTheSameNameAgainKeepsTheFirst) {
  Journal j;
  auto t = makeWatcher();
  Notifier& n = Notifier::shared();
  n.observe(t.get(), "A", [&](RefCounted*) { j.push_back("first"); });
  // A second registration of the same target and name is ignored, not added and not swapped in.
  n.observe(t.get(), "A", [&](RefCounted*) { j.push_back("second"); });
  n.post("A");
  EXPECT_EQ(j, (Journal{"first"}));
  EXPECT_EQ(n.observerCount("A"), 1u);
}

TEST(Notifier, ADestroyedTargetIsForgotten) {
  int calls = 0;
  Notifier& n = Notifier::shared();
  {
    // The handle holds the only reference, so the watcher dies at the end of this block.
    // Registering it did not keep it alive, unlike a scheduled timer.
    auto t = makeWatcher();
    n.observe(t.get(), "A", [&](RefCounted*) { ++calls; });
  }
  n.post("A");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(n.observerCount("A"), 0u);
}

TEST(Notifier, TheTargetLivesThroughItsOwnCall) {
  auto* t = new Watcher;  // the observer's own reference, dropped during the call
  bool alive = false;
  WeakRef<Watcher> weak(t);
  Notifier& n = Notifier::shared();
  n.observe(t, "Close", [&](RefCounted*) {
    t->release();
    // The only counted reference was just released, so a live weak reference here shows that the
    // post holds the target during the call. It is empty after the post, so that hold has ended.
    alive = weak.get() != nullptr;
  });
  n.post("Close");
  EXPECT_TRUE(alive);
  EXPECT_EQ(weak.get(), nullptr);
}
