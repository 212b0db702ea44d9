#pragma once

namespace engine {

class Node;
class NodeBuilder;

// Implemented by nodes that finish their setup once their subtree has been read and bound.
class LayoutLoaded {
 public:
  virtual ~LayoutLoaded() = default;
  virtual void onLayoutLoaded(Node* node, NodeBuilder* builder) = 0;
};

}  // namespace engine
