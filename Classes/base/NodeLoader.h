#pragma once

#include "engine/layout/NodeBuilder.h"

// The loader of one layout-loaded class: a builder of the engine kind the class extends (which applies the
// standard properties) whose nodes are made by the class's create(). Each loader class derives from it:
//   class ConfirmDialogBuilderLoader : public NodeLoader<ConfirmDialogBuilderLoader, ConfirmDialog, LayerBuilder> {};
template <class Self, class T, class Kind>
class NodeLoader : public Kind {
 public:
  // A new loader, autoreleased.
  static Self* loader() { return engine::NodeBuilder::make<Self>(); }
  engine::Node* createNode() override { return T::create(); }
};
