#pragma once

#include "shop/Thing.h"
#include "shop/ThingRules.h"

// A bar thing of one kind, answering by that kind's row of the rule table.
template <int Type>
class RuledThing : public Thing {
 public:
  static constexpr int kType = Type;
  bool isShown() const override { return thing_rules::ruleOf(Type).isShown(); }
  bool isHighlighted() const override { return thing_rules::ruleOf(Type).isHighlighted(); }
  bool isHappened() const override { return thing_rules::ruleOf(Type).happened(); }
  int getType() override { return Type; }
};
