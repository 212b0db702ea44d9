#pragma once

#include "engine/layout/LayerBuilder.h"

namespace engine {

// The "Menu" kind: a tap menu; `enabled`.
class MenuBuilder : public LayerBuilder {
 public:
  static MenuBuilder* create() { return make<MenuBuilder>(); }
  MenuBuilder();
  Node* createNode() override;
};

}  // namespace engine
