#pragma once

#include "engine/layout/NodeBuilder.h"

namespace engine {

// The "BitmapLabel" kind: `text` (through applyText) and `fontFile` (never mapped).
class BitmapLabelBuilder : public NodeBuilder {
 public:
  static BitmapLabelBuilder* create() { return make<BitmapLabelBuilder>(); }
  BitmapLabelBuilder();
  Node* createNode() override;
  void applyText(Node* node, const std::string& name, const std::string& text) override;
};

}  // namespace engine
