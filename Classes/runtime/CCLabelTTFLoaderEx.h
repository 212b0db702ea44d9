#pragma once

#include "engine/layout/TextLabelBuilder.h"

// Replaces the engine's TrueType-label loader: texts are localised ("@string\" keys) and fonts mapped per
// language before the engine applies them.
class CCLabelTTFLoaderEx : public engine::TextLabelBuilder {
 public:
  static CCLabelTTFLoaderEx* loader() { return make<CCLabelTTFLoaderEx>(); }
  void applyText(engine::Node* node, const std::string& name, const std::string& text) override;
  void applyFontName(engine::Node* node, const std::string& name, const std::string& font) override;
};
