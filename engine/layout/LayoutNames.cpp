#include "engine/layout/LayoutNames.h"

#include <algorithm>

namespace engine {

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

bool LayoutNames::matches(const std::string& name) const {
  if (name.empty()) return false;
  return name == _member || std::find(_selectors.begin(), _selectors.end(), name) != _selectors.end();
}

void LayoutNames::addSelector(const std::string& name) {
  if (std::find(_selectors.begin(), _selectors.end(), name) == _selectors.end()) _selectors.push_back(name);
}

}  // namespace engine
