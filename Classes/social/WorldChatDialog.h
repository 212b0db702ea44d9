#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/LayoutMembers.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/MemberBinder.h"
#include "runtime/DialogLayer.h"

// What the world chat's small dialogs share: selectors by name (each as menu item and as control), members by
// name, and closing, which completes the dialog and takes it off its parent.
class WorldChatDialog : public DialogLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public HasLayoutMembers {
 public:
  // A delegate that takes the dialog.
  using Delegate = std::function<void(WorldChatDialog*)>;

  void close();

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 protected:
  // A selector of the dialog's layout.
  void addSelector(const std::string& name, std::function<void()> fn) { _selectors[name] = std::move(fn); }
  // Runs the delegate (when set) with the dialog kept alive through it.
  void run(const Delegate& delegate);

  LayoutMembers _members;

 private:
  std::map<std::string, std::function<void()>> _selectors;
};
