#pragma once

#include "engine/layout/NodeBuilder.h"

namespace engine {

// The "Sprite" kind: `texture` or `frame`, `flipX`.
class SpriteBuilder : public NodeBuilder {
 public:
  static SpriteBuilder* create() { return make<SpriteBuilder>(); }
  SpriteBuilder();
  Node* createNode() override;
};

}  // namespace engine
