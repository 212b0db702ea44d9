#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "runtime/DialogLayer.h"

class SequentialUIPlayer;

// A one-time guided step laid over a screen: an overlay that lets a tap through only on its target widget
// (handing the tap to the widget beneath on the next two frames) or on its skip button, and swallows every
// other touch. A tutorial counts as done, and is reported, the moment it is launched; it may be preceded by
// a story dialog. It goes when the target is tapped, when it is skipped or when its "Ending" timeline ends.
class Tutorial : public DialogLayer, public engine::ActionBinder, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr int kDefaultZ = 10;
  static constexpr const char* kClassName = "Tutorial";
  static constexpr const char* kStartTimeline = "Default Timeline";
  static constexpr const char* kEndTimeline = "Ending";
  // Raised when a tutorial completes, so a chained one can follow.
  static constexpr const char* kCompletedTrigger = "tutorial-completed";

  // Marks the tutorial done, then shows it on the node at z (after its story dialog, if it has one). An
  // empty name does nothing; a layout that cannot be read leaves it done and shows nothing.
  static void launchTutorial(engine::Node* node, const std::string& name, int z);
  static void launchTutorial(engine::Node* node, const std::string& name) { launchTutorial(node, name, kDefaultZ); }
  // The same, queued (story dialog first) in the player instead of shown.
  static void launchTutorial(SequentialUIPlayer* player, const std::string& name);
  // The overlay read from the layout file, or null.
  static Tutorial* make(const std::string& ccbi);
  static Tutorial* create();
  Tutorial();
  bool init() override;

  // Gives the game manager and the function locks their way to the tutorials.
  static void installLinks();

  const std::string& name() const { return _name; }
  engine::Node* target() const { return _target; }
  engine::Node* skip() const { return _skip; }

  // Displays it, starts its "Default Timeline" and plays its sound.
  void display() override;
  // Completes it as a dialog, then raises "tutorial-completed" on the running scene.
  void onComplete() override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // The overlay marked done and read, with its name; null when there is nothing to show.
  static Tutorial* prepare(const std::string& name);
  void onTimelineDone();
  // Off its parent, then completed.
  void leave();
  void raiseSceneTrigger();

  engine::Node* _target = nullptr;  // not retained: parts of the layout tree
  engine::Node* _skip = nullptr;
  std::string _name;
  engine::Point _start;  // where the touch began or last moved on, in the overlay's space
  bool _completesOnForward = true;
  bool _forwarding = false;
  bool _moved = false;
  LayoutMembers _members;
};

class TutorialBuilderLoader : public NodeLoader<TutorialBuilderLoader, Tutorial, engine::LayerBuilder> {};
