#pragma once

#include "engine/ui/FontLabel.h"

namespace engine {

// A TrueType label: text, font, size, dimensions, alignments and colour.
class TextLabel : public FontLabel {
 public:
  static TextLabel* create();
  static TextLabel* create(const std::string& text, const std::string& font, float size,
                           const Size& dimensions = Size::Zero, HAlign hAlign = HAlign::Left,
                           VAlign vAlign = VAlign::Top);
};

}  // namespace engine
