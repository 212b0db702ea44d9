#pragma once

#include <string>

#include "base/NodeUtil.h"
#include "engine/ui/TextHolder.h"

// Whether a label under the root shows the text, it and every parent up to the root being visible.
inline bool showsText(engine::Node* root, const std::string& text) {
  bool found = false;
  forEachInTree(root, [&](engine::Node* n) {
    auto* holder = dynamic_cast<engine::TextHolder*>(n);
    if (!holder || holder->text() != text) return;
    bool visible = true;
    for (engine::Node* p = n; p && p != root; p = p->parent()) visible = visible && p->isVisible();
    found = found || visible;
  });
  return found;
}
