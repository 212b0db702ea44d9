#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"

// The lucky roller's rules: one tall label in the screen's help scroll view.
class LuckyRollerHelpText : public engine::InputLayer,
                            public engine::MemberBinder,
                            public engine::LayoutLoaded,
                            public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_LuckyRoller_DetailedList.ccbi";

  static LuckyRollerHelpText* make();
  static LuckyRollerHelpText* create();
  LuckyRollerHelpText();

  // Puts the text's top at its own height and returns that height.
  float setString();

  void onLayoutLoaded(engine::Node*, engine::NodeBuilder*) override {}
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Node* _text = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class LuckyRollerHelpTextLoader
    : public NodeLoader<LuckyRollerHelpTextLoader, LuckyRollerHelpText, engine::LayerBuilder> {};
