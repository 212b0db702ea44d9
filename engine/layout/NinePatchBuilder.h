#pragma once

#include "engine/layout/NodeBuilder.h"

namespace engine {

// The "NinePatch" kind: `texture` or `frame`, `insets`; its `size` is the preferred size.
class NinePatchBuilder : public NodeBuilder {
 public:
  static NinePatchBuilder* create() { return make<NinePatchBuilder>(); }
  NinePatchBuilder();
  Node* createNode() override;
  void applyFields(Node* node, const NodeFields& fields) override;
};

}  // namespace engine
