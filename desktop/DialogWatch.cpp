#include "desktop/DialogWatch.h"

#include <algorithm>

#include "desktop/SceneWatch.h"
#include "engine/ui/TextHolder.h"
#include "runtime/DialogLayer.h"

namespace desktop {
namespace {

// Dialogs sit on the scene, on its screen, or one level further in a holder.
constexpr int kDepth = 3;
// How far under a dialog one it shows over itself is looked for.
constexpr int kNestedDepth = 2;

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void collectTexts(const engine::Node* node, std::vector<std::string>& out) {
  if (!node->isVisible()) return;
  if (const auto* holder = dynamic_cast<const engine::TextHolder*>(node))
    if (!holder->text().empty()) out.push_back(holder->text());
  for (const engine::Node* child : node->children()) collectTexts(child, out);
}

}  // namespace

DialogWatch::DialogWatch(Recognizer recognizer) : _isDialog(std::move(recognizer)) {}

bool DialogWatch::isDialog(const engine::Node* node) {
  if (dynamic_cast<const DialogLayer*>(node)) return true;
  std::string name = node->className();
  return endsWith(name, "Dialog") || endsWith(name, "Confirm") || endsWith(name, "MessageBox");
}

std::vector<std::string> DialogWatch::visibleTexts(const engine::Node* root) {
  std::vector<std::string> texts;
  if (root) collectTexts(root, texts);
  return texts;
}

bool DialogWatch::isHolder(const engine::Node* node) {
  return node->className() == "DialogLayer" && visibleTexts(node).empty();
}

bool DialogWatch::seen(const engine::Node* node) const {
  return std::any_of(_seen.begin(), _seen.end(), [node](const auto& w) { return w.get() == node; });
}

void DialogWatch::scan(engine::Node* node, int depth, std::vector<ShownDialog>& found) {
  for (engine::Node* child : node->children()) {
    if (_isDialog(child) && !isHolder(child)) {
      if (child->isVisibleInTree() && !seen(child)) {
        _seen.emplace_back(child);
        found.push_back({child->className(), visibleTexts(child), child});
      }
      // What a dialog holds is part of it, but for a dialog it shows over itself (a hint over its panel).
      scan(child, kNestedDepth, found);
      continue;
    }
    if (depth > 1) scan(child, depth - 1, found);
  }
}

std::vector<ShownDialog> DialogWatch::check() {
  _seen.erase(std::remove_if(_seen.begin(), _seen.end(), [](const auto& w) { return !w.get(); }), _seen.end());
  std::vector<ShownDialog> found;
  if (engine::Scene* scene = SceneWatch::settledScene()) scan(scene, kDepth, found);
  return found;
}

}  // namespace desktop
