#pragma once

#include <functional>
#include <vector>

#include "engine/layout/LayoutLoaded.h"
#include "engine/scene/Node.h"
#include "runtime/SequencedDialog.h"

// The base of every modal dialog. Each displayed dialog is counted; its touch priority comes from the count, so
// the newest dialog and every button, menu and scroll view inside it take touches before anything beneath, and
// the dialog swallows every touch none of its controls takes. Showing is two steps: show() switches touch
// delivery off and schedules display(), which counts the dialog in and switches delivery back on. Main thread
// only.
class DialogLayer : public engine::InputLayer, public engine::LayoutLoaded, public SequencedDialog {
 public:
  static DialogLayer* create();
  bool init() override;
  ~DialogLayer() override;

  // Displays on the next frame the dialog runs (or after delay seconds); touch delivery is off until then.
  virtual void show();
  void show(float delay) override;
  // Invisible and counted out (only when it was counted in); cancels a pending display.
  virtual void hide();
  // hide(), then schedules the completion callback for the next frame.
  void onComplete() override;
  void onLayoutLoaded(engine::Node*, engine::NodeBuilder*) override {}
  // Puts the dialog on top: delivery on, counted in, priority applied to it and its controls, visible, delegate.
  virtual void display();

  void setOnDisplayDelegate(std::function<void(DialogLayer*)> fn) { _displayDelegate = std::move(fn); }
  // The controls are collected again and the priority re-applied at the next periodic check.
  void setDirty() { _dirty = true; }
  // p - depth for the dialog and each collected control (depth: number of ancestors); nothing until registered.
  void changePriority(int p);
  // Collects the control buttons, menus and scroll views of the subtree, breadth-first.
  void updateSubControls();
  // The check every 0.2 s: when dirty, collect and re-apply the stored priority.
  void updateTouchPriority();

  engine::Node* dialogNode() override { return this; }
  void setOnDisplayed(std::function<void()> fn) override;

  using engine::Node::addChild;
  void addChild(engine::Node* child, int z, int tag) override;
  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  // Claims every touch while visible.
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch*) override {}
  // At -128 x (displayed dialogs) - 129, swallowing.
  void registerForTouches() override;

  // Dialogs displayed and not hidden since.
  static int activeDialogCount() { return s_activeDialogCount; }
  // The base priority of the last display; 0 before.
  int priority() const { return _priority; }
  bool isDirty() const { return _dirty; }
  bool isDisplayPending() const { return _displayPending; }
  // The controls of the last collection that are still alive.
  std::vector<engine::InputLayer*> subControls() const;

 private:
  // hide() without holding the dialog (the destructor's form).
  void takeOff();
  // A display that will not come any more gives touch delivery back.
  void dropPendingDisplay();

  static inline int s_activeDialogCount = 0;

  std::vector<engine::WeakRef<engine::InputLayer>> _subControls;  // not retained: parts of the tree
  bool _registered = false;
  int _priority = 0;
  bool _dirty = false;
  std::function<void(DialogLayer*)> _displayDelegate;
  bool _counted = false;
  bool _displayPending = false;
};
