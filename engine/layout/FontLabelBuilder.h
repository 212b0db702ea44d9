#pragma once

#include "engine/layout/NodeBuilder.h"

namespace engine {

// Properties of the labels drawn with a named font: `text` and `font` (through the typed hooks), `fontSize`,
// `dimensions`, `hAlign`, `vAlign`. Base of the "TextLabel" and "MarkupLabel" kinds.
class FontLabelBuilder : public NodeBuilder {
 public:
  FontLabelBuilder();
  void applyText(Node* node, const std::string& name, const std::string& text) override;
  void applyFontName(Node* node, const std::string& name, const std::string& font) override;
};

}  // namespace engine
