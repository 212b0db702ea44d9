#pragma once

#include "engine/layout/LayerBuilder.h"

namespace engine {

// The "ColorLayer" kind: a layer whose `color` and `opacity` fields are its fill (unset ones: white, 255).
class ColorLayerBuilder : public LayerBuilder {
 public:
  static ColorLayerBuilder* create() { return make<ColorLayerBuilder>(); }
  Node* createNode() override;
  void applyFields(Node* node, const NodeFields& fields) override;
};

}  // namespace engine
