#pragma once

#include "engine/layout/NodeBuilder.h"

namespace engine {

// The "ScrollArea" kind: `viewSize`, `direction` (vertical, horizontal, both), `contentSize` (the container's);
// children read from the file go into the container.
class ScrollAreaBuilder : public NodeBuilder {
 public:
  static ScrollAreaBuilder* create() { return make<ScrollAreaBuilder>(); }
  ScrollAreaBuilder();
  Node* createNode() override;
  void addChild(Node* parent, Node* child) override;
};

}  // namespace engine
