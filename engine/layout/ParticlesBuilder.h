#pragma once

#include "engine/layout/NodeBuilder.h"

namespace engine {

// The "Particles" kind: a particle emitter; `file` (a property list), `positionType` (free, relative, grouped).
class ParticlesBuilder : public NodeBuilder {
 public:
  static ParticlesBuilder* create() { return make<ParticlesBuilder>(); }
  ParticlesBuilder();
  Node* createNode() override;
};

}  // namespace engine
