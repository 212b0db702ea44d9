#pragma once

#include "engine/layout/FontLabelBuilder.h"

namespace engine {

// The "MarkupLabel" kind (properties: FontLabelBuilder).
class MarkupLabelBuilder : public FontLabelBuilder {
 public:
  static MarkupLabelBuilder* create() { return make<MarkupLabelBuilder>(); }
  Node* createNode() override;
};

}  // namespace engine
