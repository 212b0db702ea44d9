#pragma once

#include "engine/layout/MarkupLabelBuilder.h"

// The loader of the rich-text label: its text is kept as written (no localisation), its font mapped per
// language.
class CCRichLabelTTFLoader : public engine::MarkupLabelBuilder {
 public:
  static CCRichLabelTTFLoader* loader() { return make<CCRichLabelTTFLoader>(); }
  void applyFontName(engine::Node* node, const std::string& name, const std::string& font) override;
};
