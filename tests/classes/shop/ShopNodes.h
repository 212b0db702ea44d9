#pragma once

#include <string>
#include <vector>

#include "base/NodeUtil.h"
#include "engine/layout/LayoutNames.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextLabel.h"
#include "runtime/ErrorDialog.h"
#include "runtime/HintDialog.h"

// Finding what the shop's screens show, for their tests.
namespace shop_nodes {

// The node a layout named (member or selector) under root; null when none.
inline engine::Node* named(engine::Node* root, const std::string& name) {
  engine::Node* found = nullptr;
  if (root)
    forEachInTree(root, [&](engine::Node* n) {
      const engine::LayoutNames* names = engine::LayoutNames::of(n);
      if (!found && names && names->matches(name)) found = n;
    });
  return found;
}
inline std::string text(engine::Node* node) {
  auto* label = dynamic_cast<engine::TextLabel*>(node);
  return label ? label->text() : "<no label>";
}
inline bool shown(engine::Node* node) { return node && node->isVisible(); }
template <class T>
std::vector<T*> allIn(engine::Node* root) {
  std::vector<T*> found;
  if (root)
    forEachInTree(root, [&](engine::Node* n) {
      if (auto* t = dynamic_cast<T*>(n)) found.push_back(t);
    });
  return found;
}
// The first of a kind on the running scene.
template <class T>
T* onStage() {
  auto all = allIn<T>(engine::Stage::shared().running());
  return all.empty() ? nullptr : all.front();
}
// The texts of the visible message boxes on the running scene.
inline std::vector<std::string> messages() {
  std::vector<std::string> out;
  for (ErrorDialog* box : allIn<ErrorDialog>(engine::Stage::shared().running()))
    if (box->isVisible()) out.push_back(box->message());
  return out;
}
// The label texts of the tips on the running scene.
inline std::vector<std::string> hints() {
  std::vector<std::string> out;
  for (HintDialog* hint : allIn<HintDialog>(engine::Stage::shared().running()))
    for (engine::TextLabel* label : allIn<engine::TextLabel>(hint)) out.push_back(label->text());
  return out;
}

}  // namespace shop_nodes
