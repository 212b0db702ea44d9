#pragma once

#include "engine/layout/FontLabelBuilder.h"

namespace engine {

// The "TextLabel" kind (properties: FontLabelBuilder).
class TextLabelBuilder : public FontLabelBuilder {
 public:
  static TextLabelBuilder* create() { return make<TextLabelBuilder>(); }
  Node* createNode() override;
};

}  // namespace engine
