/*
 * Declares a dialog that is also its own layout binder: its constructor registers the member
 * pointers by name, and loading the layout fills them before make writes the recipe into them.
 */
#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "runtime/DialogLayer.h"

// The result of a combination: the recipe made, with a way to the equipment screen.
class RobCombineResult : public DialogLayer,
                         public engine::ActionBinder,
                         public engine::MemberBinder,
                         public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/PieceCombineSuccess.ccbi";

  // Use make for a filled dialog; create gives a bare one with no layout bound.
  static RobCombineResult* make(int recipeId);
  static RobCombineResult* create();
  RobCombineResult();

  void confirmClicked(engine::Node* sender);
  void goClicked(engine::Node* sender);
  engine::Node* nameLabel() const { return _name; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Node* _name = nullptr;  // not retained: parts of the layout tree
  engine::Node* _icon = nullptr;
  // Holds the addresses of the two pointers above, so the dialog must not be copied or moved once
  // constructed.
  LayoutMembers _members;
};

class RobCombineResultLoader : public NodeLoader<RobCombineResultLoader, RobCombineResult, engine::LayerBuilder> {};
