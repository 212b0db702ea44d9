#pragma once

#include "engine/layout/NodeBuilder.h"

namespace engine {

// The "ClipNode" kind: `stencil` (an image, shown by a sprite), `inverted`, `alphaThreshold`. Without a
// `stencil` property the first child read becomes the stencil instead of a child.
class ClipNodeBuilder : public NodeBuilder {
 public:
  static ClipNodeBuilder* create() { return make<ClipNodeBuilder>(); }
  ClipNodeBuilder();
  Node* createNode() override;
  void addChild(Node* parent, Node* child) override;
};

}  // namespace engine
