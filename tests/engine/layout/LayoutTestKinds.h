/*
 * Supplies the node kinds, builders, owner and listener that layout tests read files with.
 * registerTestKinds() puts the builders into the registry and the reader creates nodes through
 * them. It then offers members, customs and selectors to the objects here, which accept with true
 * or a filled handler and refuse with false or an empty one. Each object records what it accepted,
 * and the journal adds the order of events across objects.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/BuilderRegistry.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/TimelineListener.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Node.h"

// Layout-loaded classes for the reader's tests: they bind by the game's convention (claim only their own names
// when they are the target; a node of the wrong kind binds null, logged, and still counts as handled) and record
// what the reader offered them into a shared journal.
namespace layout_test {

// An inline function has one static for the whole program, so every test file that includes this
// header shares the list. Nothing here empties it.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

// Takes member nodes by kind, custom properties and actions; the root class of the fixtures.
class TestPanel : public engine::InputLayer,
                  public engine::MemberBinder,
                  public engine::ActionBinder,
                  public engine::LayoutLoaded {
 public:
  // The result is autoreleased: it goes with the pool unless a parent or a handle retains it.
  static TestPanel* create() { return engine::makeAutoreleased<TestPanel>(); }

  // These are plain pointers that hold no reference, so they are valid only while the nodes stay
  // in the tree.
  engine::ColorLayer* _panel = nullptr;      // must be a ColorLayer
  engine::ColorLayer* _wrongKind = nullptr;  // must be a ColorLayer
  engine::Node* _badge = nullptr;
  engine::Node* _sub = nullptr;
  engine::Node* _raritySprite = nullptr;
  std::vector<std::string> customs;
  // Taps carry no events and are stored with 0.
  std::vector<std::pair<std::string, int>> pressed;  // (selector, events)
  std::vector<std::string> calls;
  bool sawPanelInHook = false;
  // "?" remains when the hook found no Timelines, which tells that case from an empty name, where
  // nothing is running.
  std::string runningInHook = "?";
  bool hadTimelinesInHook = false;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override {
    // The target is tested before the name because other objects, such as the root of an included
    // layout, can have members of the same name.
    if (target != this) return false;
    if (name == "_panel") return bindAs(_panel, node, name);
    if (name == "_wrongKind") return bindAs(_wrongKind, node, name);
    if (name == "_badge") return bindAs(_badge, node, name);
    if (name == "_sub") return bindAs(_sub, node, name);
    if (name == "_raritySprite") return bindAs(_raritySprite, node, name);
    return false;
  }
  bool bindCustom(engine::RefCounted* target, const std::string& name, const engine::CustomValue& v) override {
    // "unclaimed" is turned down so that a test has a custom property nobody takes.
    if (target != this || name == "unclaimed") return false;
    customs.push_back(name + "=" + describe(v));
    return true;
  }
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override {
    // An empty handler means "not mine".
    if (target != this || name != "backClicked") return {};
    return [this, name](engine::Node*) { pressed.emplace_back(name, 0); };
  }
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override {
    if (target != this || (name != "confirmClicked" && name != "backClicked")) return {};
    // The lambda holds a bare pointer to the panel, so it must not be called once the panel is
    // gone.
    return [this, name](engine::Node*, int events) { pressed.emplace_back(name, events); };
  }
  CallHandler bindTimelineCall(engine::RefCounted* target, const std::string& name) override {
    // rfind with start 0 can match only at the beginning, so this is a prefix test: "onShown" is
    // taken, "late" is not.
    if (target != this || name.rfind("on", 0) != 0) return {};
    return [this, name] {
      calls.push_back(name);
      journal().push_back("call " + name);
    };
  }
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder*) override {
    // Copies the state at the moment of the call. Looking at the members later could not show
    // whether they were bound before the hook ran.
    sawPanelInHook = _panel != nullptr;
    if (auto* t = engine::Timelines::of(node)) {
      runningInHook = t->running();
      hadTimelinesInHook = !t->names().empty();
    }
    journal().push_back("loaded " + std::to_string(node->tag()));
  }

  // The letter in front keeps the kinds apart: the number 3 becomes "i:3" and the text 3 becomes
  // "s:3".
  static std::string describe(const engine::CustomValue& v) {
    switch (v.kind()) {
      case engine::CustomValue::Kind::String:
        return "s:" + v.asString();
      case engine::CustomValue::Kind::Int:
        return "i:" + std::to_string(v.asInt());
      case engine::CustomValue::Kind::Float:
        // to_string writes six decimals and the cut keeps four characters: 0.5 gives "0.500000"
        // and then "0.50".
        return "f:" + std::to_string(v.asFloat()).substr(0, 4);
      case engine::CustomValue::Kind::Bool:
        return v.asBool() ? "b:true" : "b:false";
    }
    return "?";
  }

 private:
  // The cast gives null for a node of another kind, and that null replaces whatever the member
  // held. The answer is true either way, so the reader does not list the name as unhandled.
  template <class T>
  bool bindAs(T*& member, engine::Node* node, const std::string& name) {
    member = dynamic_cast<T*>(node);
    if (!member) engine::Log::logf(engine::LogLevel::Error, "assert", "TestPanel bindMember: %s", name.c_str());
    return true;
  }
};

// A node that records the hook and the customs it is offered.
class TestLeaf : public engine::Node, public engine::MemberBinder, public engine::LayoutLoaded {
 public:
  static TestLeaf* create() { return engine::makeAutoreleased<TestLeaf>(); }
  std::vector<std::string> customs;
  // Accepts any name as long as the leaf is the target, unlike TestPanel.
  bool bindCustom(engine::RefCounted* target, const std::string& name, const engine::CustomValue& v) override {
    if (target != this) return false;
    customs.push_back(name + "=" + TestPanel::describe(v));
    return true;
  }
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder*) override {
    journal().push_back("loaded " + std::to_string(node->tag()));
  }
};

// A stand-in for the item and button kinds: keeps the handlers the reader gives it and fires them on demand.
class TestButton : public engine::Node {
 public:
  static TestButton* create() { return engine::makeAutoreleased<TestButton>(); }
  struct Handler {
    // Kept for tests to compare; no reference is taken.
    engine::RefCounted* target;
    engine::ActionBinder::ButtonHandler fn;
    int mask;
  };
  std::vector<Handler> handlers;
  engine::ActionBinder::TapHandler tap;
  // Calls the handlers in the order they were bound. One shared bit is enough, and the handler
  // receives the events sent, not its mask.
  void sendEvents(int events) {
    for (auto& h : handlers)
      if (h.mask & events) h.fn(this, events);
  }
};

// Base supplies everything except creation, so a test class can reuse the builder of the engine
// kind it derives from.
template <class T, class Base = engine::NodeBuilder>
class BuilderOf : public Base {
 public:
  engine::Node* createNode() override { return T::create(); }
};

// Both methods answer false for a node that is not a TestButton, and the handler is then dropped.
class TestButtonBuilder : public BuilderOf<TestButton> {
 public:
  bool bindTap(engine::Node* node, engine::RefCounted*, engine::ActionBinder::TapHandler fn) override {
    auto* b = dynamic_cast<TestButton*>(node);
    if (b) b->tap = std::move(fn);
    return b != nullptr;
  }
  bool bindEvents(engine::Node* node, engine::RefCounted* target, engine::ActionBinder::ButtonHandler fn,
                  int mask) override {
    auto* b = dynamic_cast<TestButton*>(node);
    // Appends, so several selectors can sit on one button, whereas a second tap would replace the
    // first.
    if (b) b->handlers.push_back({target, std::move(fn), mask});
    return b != nullptr;
  }
};

// Owner of a read: takes "owner" members and selectors.
class TestOwner : public engine::RefCounted, public engine::MemberBinder, public engine::ActionBinder {
 public:
  engine::Node* _ownerNode = nullptr;
  std::vector<std::pair<std::string, int>> pressed;
  // Takes a single name, and only as the target itself, so members meant for the root pass it by.
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override {
    if (target != this || name != "_ownerNode") return false;
    _ownerNode = node;
    return true;
  }
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override {
    if (target != this || name != "pressed") return {};
    return [this, name](engine::Node*, int events) { pressed.emplace_back(name, events); };
  }
};

// Records completions, as a completion delegate does.
class TestListener : public engine::RefCounted, public engine::TimelineListener {
 public:
  std::vector<std::string> completed;
  void onTimelineCompleted(const std::string& name) override {
    completed.push_back(name);
    // The shared journal also gets the entry, so a completion can be placed among the "call" and
    // "loaded" entries of other objects.
    journal().push_back("completed " + name);
  }
};

inline void registerTestKinds(engine::BuilderRegistry& r = engine::BuilderRegistry::shared()) {
  // TestPanel is an InputLayer, so its builder derives from LayerBuilder; the other two kinds are
  // plain nodes and use the default base.
  r.add("TestPanel", engine::NodeBuilder::make<BuilderOf<TestPanel, engine::LayerBuilder>>());
  r.add("TestLeaf", engine::NodeBuilder::make<BuilderOf<TestLeaf>>());
  r.add("TestButton", engine::NodeBuilder::make<TestButtonBuilder>());
}

}  // namespace layout_test
