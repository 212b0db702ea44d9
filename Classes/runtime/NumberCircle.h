#pragma once

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextLabel.h"

// A round badge showing a number (the hub's notice count, for one).
class NumberCircle : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static NumberCircle* create();
  NumberCircle();

  // Shows n in decimal.
  void setNum(int n);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::TextLabel* _num = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class NumberCircleLoader : public NodeLoader<NumberCircleLoader, NumberCircle, engine::LayerBuilder> {};
