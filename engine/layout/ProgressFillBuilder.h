#pragma once

#include "engine/layout/NodeBuilder.h"

namespace engine {

// The "ProgressFill" kind (progress timer): `sprite` (an image), `type` (bar, radial), `midpoint`,
// `barChangeRate`, `percentage`.
class ProgressFillBuilder : public NodeBuilder {
 public:
  static ProgressFillBuilder* create() { return make<ProgressFillBuilder>(); }
  ProgressFillBuilder();
  Node* createNode() override;
};

}  // namespace engine
