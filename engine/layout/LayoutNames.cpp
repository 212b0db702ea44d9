/*
 * Keeps a layout's names on the node as a component and finds nodes by them, walking the visible
 * tree in drawing order so that the last match is the one on top.
 */
#include "engine/layout/LayoutNames.h"

#include <algorithm>

namespace engine {
namespace {

// Visits visible nodes in drawing order, parents before their children.
template <class Fn>
void visitShown(Node* node, const Fn& fn) {
  // A hidden node ends the walk for its whole subtree, even where the children are themselves
  // visible.
  if (!node->isVisible()) return;
  fn(node);
  for (Node* child : node->childrenByZ()) visitShown(child, fn);
}

}  // namespace

LayoutNames* LayoutNames::of(const Node* node) {
  return node ? dynamic_cast<LayoutNames*>(node->component(kComponentName)) : nullptr;
}

LayoutNames* LayoutNames::attach(Node* node) {
  if (!node) return nullptr;
  if (LayoutNames* names = of(node)) return names;
  auto* names = new LayoutNames();
  node->addComponent(names);  // the node retains it
  names->release();
  return names;
}

Node* LayoutNames::findShown(Node* root, const std::string& name) {
  Node* found = nullptr;
  if (!root) return nullptr;
  visitShown(root, [&](Node* n) {
    // Each later match replaces the earlier one: if a parent and its child both carry the name,
    // the child is returned, as it is drawn above.
    if (LayoutNames* names = of(n); names && names->matches(name)) found = n;
  });
  return found;
}

bool LayoutNames::matches(const std::string& name) const {
  // An unset id or member is an empty string, so without this test an empty name would match
  // nearly any record.
  if (name.empty()) return false;
  return name == _id || name == _member || std::find(_selectors.begin(), _selectors.end(), name) != _selectors.end();
}

void LayoutNames::addSelector(const std::string& name) {
  if (std::find(_selectors.begin(), _selectors.end(), name) == _selectors.end()) _selectors.push_back(name);
}

}  // namespace engine
