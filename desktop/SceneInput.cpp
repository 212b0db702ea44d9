#include "desktop/SceneInput.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchRouter.h"
#include "engine/layout/LayoutNames.h"

namespace desktop {
namespace {

// Visits visible nodes in drawing order (z, then insertion), parents before their children.
template <class Fn>
void visitVisible(engine::Node* node, const Fn& fn) {
  if (!node->isVisible()) return;
  fn(node);
  for (engine::Node* child : node->childrenByZ()) visitVisible(child, fn);
}

engine::TextField* firstFieldIn(engine::Node* root) {
  engine::TextField* found = nullptr;
  visitVisible(root, [&](engine::Node* n) {
    if (!found) found = dynamic_cast<engine::TextField*>(n);
  });
  return found;
}

}  // namespace

engine::Node* SceneInput::findNamed(engine::Node* root, const std::string& name) {
  return engine::LayoutNames::findShown(root, name);
}

engine::TextField* SceneInput::findTextField(engine::Node* root, const std::string& name) {
  engine::Node* named = findNamed(root, name);
  if (!named) return nullptr;
  if (engine::TextField* field = firstFieldIn(named)) return field;
  engine::Point centre = worldCentre(named);
  engine::TextField* over = nullptr;
  visitVisible(root, [&](engine::Node* n) {
    auto* field = dynamic_cast<engine::TextField*>(n);
    if (!field) return;
    engine::Rect box = field->nodeToWorld().apply(engine::Rect(engine::Point::Zero, field->contentSize()));
    if (box.contains(centre)) over = field;
  });
  return over;
}

engine::Point SceneInput::worldCentre(const engine::Node* node) {
  if (!node) return engine::Point::Zero;
  engine::Rect box = node->nodeToWorld().apply(engine::Rect(engine::Point::Zero, node->contentSize()));
  return engine::Point(box.midX(), box.midY());
}

void SceneInput::tapAt(const engine::Point& point) {
  // One finger at a time: the host never holds a touch across frames.
  engine::Retained<engine::Touch> touch = engine::Touch::create(0, point);
  engine::TouchRouter::shared().began(touch.get());
  engine::TouchRouter::shared().ended(touch.get());
}

}  // namespace desktop
