#pragma once

#include "engine/layout/BitmapLabelBuilder.h"

// Replaces the engine's bitmap-font-label loader: texts are localised ("@string\" keys); font files are kept.
class CCLabelBMFontLoaderEx : public engine::BitmapLabelBuilder {
 public:
  static CCLabelBMFontLoaderEx* loader() { return make<CCLabelBMFontLoaderEx>(); }
  void applyText(engine::Node* node, const std::string& name, const std::string& text) override;
};
