#pragma once

#include "engine/layout/NodeBuilder.h"

namespace engine {

// The "Button" kind: per state (normal, highlighted, disabled, selected) `title.<state>` and
// `titleFont.<state>` (through the typed hooks), `titleSize.<state>`, `titleColor.<state>`,
// `background.<state>`; `enabled`, `zoomOnTouchDown`, `preferredSize`; takes `events`.
class ButtonBuilder : public NodeBuilder {
 public:
  static ButtonBuilder* create() { return make<ButtonBuilder>(); }
  ButtonBuilder();
  Node* createNode() override;
  // name: "title.<state>".
  void applyText(Node* node, const std::string& name, const std::string& text) override;
  // name: "titleFont.<state>".
  void applyFontName(Node* node, const std::string& name, const std::string& font) override;
  bool bindEvents(Node* node, RefCounted* target, ActionBinder::ButtonHandler handler, int mask) override;
};

}  // namespace engine
