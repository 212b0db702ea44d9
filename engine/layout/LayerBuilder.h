#pragma once

#include "engine/layout/NodeBuilder.h"

namespace engine {

// The "Layer" kind: a window-sized input layer; `touchEnabled`.
class LayerBuilder : public NodeBuilder {
 public:
  static LayerBuilder* create() { return make<LayerBuilder>(); }
  LayerBuilder();
  Node* createNode() override;
};

}  // namespace engine
