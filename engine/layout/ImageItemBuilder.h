#pragma once

#include "engine/layout/NodeBuilder.h"

namespace engine {

// The "ImageItem" kind: a tap item with `normal`, `selected` and `disabled` images and `enabled`; takes `tap`.
class ImageItemBuilder : public NodeBuilder {
 public:
  static ImageItemBuilder* create() { return make<ImageItemBuilder>(); }
  ImageItemBuilder();
  Node* createNode() override;
  bool bindTap(Node* node, RefCounted* target, ActionBinder::TapHandler handler) override;
};

}  // namespace engine
