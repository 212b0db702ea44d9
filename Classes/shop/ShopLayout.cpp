/*
 * Small visibility helpers that tolerate missing nodes, and an adapter from tap to button
 * handlers.
 */
#include "shop/ShopLayout.h"

namespace shop_layout {

void show(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

void showParent(engine::Node* node, bool on) {
  if (node && node->parent()) node->parent()->setVisible(on);
}

void showOnlyChild(engine::Node* parent, int tag) {
  if (!parent) return;
  for (engine::Node* child : parent->children()) child->setVisible(child->tag() == tag);
}

engine::ActionBinder::ButtonHandler buttonOf(engine::ActionBinder::TapHandler tap) {
  // A wrapper round an empty tap would look like a working handler to the caller.
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}

}  // namespace shop_layout
