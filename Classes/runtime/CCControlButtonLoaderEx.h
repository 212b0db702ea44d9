#pragma once

#include "engine/layout/ButtonBuilder.h"

// Replaces the engine's control-button loader: the titles of every state are localised ("@string\" keys) and
// their fonts mapped per language before the engine applies them.
class CCControlButtonLoaderEx : public engine::ButtonBuilder {
 public:
  static CCControlButtonLoaderEx* loader() { return make<CCControlButtonLoaderEx>(); }
  void applyText(engine::Node* node, const std::string& name, const std::string& text) override;
  void applyFontName(engine::Node* node, const std::string& name, const std::string& font) override;
};
