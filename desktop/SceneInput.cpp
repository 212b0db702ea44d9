#include "desktop/SceneInput.h"

#include <algorithm>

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

template <class T>
T* firstIn(engine::Node* root) {
  T* found = nullptr;
  visitVisible(root, [&](engine::Node* n) {
    if (!found) found = dynamic_cast<T*>(n);
  });
  return found;
}

engine::Rect worldBox(const engine::Node* node, const engine::Size& size) {
  return node->nodeToWorld().apply(engine::Rect(engine::Point::Zero, size));
}

// A named node that a shown parent hides: screens hide the placeholder they lay a list over.
engine::Node* hiddenPlaceholder(engine::Node* root, const std::string& name) {
  engine::Node* found = nullptr;
  visitVisible(root, [&](engine::Node* n) {
    for (engine::Node* child : n->childrenByZ())
      if (engine::LayoutNames* names = engine::LayoutNames::of(child);
          !child->isVisible() && names && names->matches(name))
        found = child;
  });
  return found;
}

// The named node's own T, else one inside it, else the topmost visible T whose box holds the node's centre
// (the node shown, or a placeholder its screen hid).
template <class T>
T* namedOrUnder(engine::Node* root, const std::string& name, engine::Size (*boxOf)(const T*)) {
  engine::Node* named = SceneInput::findNamed(root, name);
  if (named) {
    if (T* inside = firstIn<T>(named)) return inside;
  } else {
    named = hiddenPlaceholder(root, name);
  }
  if (!named) return nullptr;
  engine::Point centre = SceneInput::worldCentre(named);
  T* over = nullptr;
  visitVisible(root, [&](engine::Node* n) {
    auto* candidate = dynamic_cast<T*>(n);
    if (candidate && worldBox(candidate, boxOf(candidate)).contains(centre)) over = candidate;
  });
  return over;
}

engine::Size fieldBox(const engine::TextField* field) { return field->contentSize(); }
engine::Size listBox(const engine::CellList* list) { return list->viewSize(); }

}  // namespace

engine::Node* SceneInput::findNamed(engine::Node* root, const std::string& name) {
  return engine::LayoutNames::findShown(root, name);
}

engine::TextField* SceneInput::findTextField(engine::Node* root, const std::string& name) {
  return namedOrUnder<engine::TextField>(root, name, fieldBox);
}

engine::CellList* SceneInput::findCellList(engine::Node* root, const std::string& name) {
  return namedOrUnder<engine::CellList>(root, name, listBox);
}

std::optional<engine::Point> SceneInput::cellCentre(engine::CellList* list, int index) {
  if (!list || index < 0 || index >= list->cellCount() || !list->cellAtIndex(index)) return std::nullopt;
  engine::Rect frame = list->cellFrame(index);
  engine::Point centre(frame.midX(), frame.midY());
  if (!list->viewInContainer().contains(centre)) return std::nullopt;
  return list->container()->nodeToWorld().apply(centre);
}

engine::Node* SceneInput::findInCell(engine::CellList* list, int index, const std::string& name) {
  if (!list || index < 0 || index >= list->cellCount()) return nullptr;
  engine::Node* cell = list->cellAtIndex(index);
  engine::Node* named = cell ? findNamed(cell, name) : nullptr;
  if (!named) return nullptr;
  // Where the view clips the cell, a finger cannot reach the part outside it.
  engine::Point centre = list->container()->toNodeSpace(worldCentre(named));
  return list->viewInContainer().contains(centre) ? named : nullptr;
}

void SceneInput::scrollToCell(engine::CellList* list, int index) {
  if (!list || index < 0 || index >= list->cellCount()) return;
  engine::Rect frame = list->cellFrame(index);
  engine::Rect view = list->viewInContainer();
  float sx = list->container()->scaleX(), sy = list->container()->scaleY();
  // The cell's centre brought to the middle of the view, within the list's reach.
  engine::Point offset = list->offset();
  if (list->direction() == engine::ScrollDirection::Horizontal)
    offset.x = -(frame.midX() - view.size.width / 2) * sx;
  else
    offset.y = -(frame.midY() - view.size.height / 2) * sy;
  engine::Point low = list->minOffset(), high = list->maxOffset();
  offset.x = std::min(std::max(offset.x, low.x), high.x);
  offset.y = std::min(std::max(offset.y, low.y), high.y);
  list->setOffset(offset);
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
