#pragma once

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"

// The tower's rules: one tall label.
class GAHelpText : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu_DetailedList.ccbi";

  // Null when the layout's root is not this row.
  static GAHelpText* make();
  static GAHelpText* create();
  GAHelpText();

  // Puts the text's top at its own height and returns that height.
  float setString();

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Node* _text = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class GAHelpTextLoader : public NodeLoader<GAHelpTextLoader, GAHelpText, engine::LayerBuilder> {};
