#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/CellList.h"
#include "engine/ui/TextField.h"

namespace desktop {

// What a script does to the screen: find a node by the id, member or selector name its layout gave it, tap it
// as a finger would, find the edit box a layout placeholder stands for.
class SceneInput {
 public:
  // The topmost visible node under root (the last in drawing order) whose layout names match; else null.
  static engine::Node* findNamed(engine::Node* root, const std::string& name);
  // The named node when it is an edit box, else one inside it, else a visible edit box over its centre
  // (screens put their edit boxes over a placeholder of the layout); null when there is none.
  static engine::TextField* findTextField(engine::Node* root, const std::string& name);
  // The named node when it is a cell list or grid, else one inside it, else a visible list whose view holds
  // its centre (screens put their lists over a placeholder of the layout); null when there is none.
  static engine::CellList* findCellList(engine::Node* root, const std::string& name);
  // Where a finger taps cell `index` of the list, when the cell is built and its centre lies in the view.
  static std::optional<engine::Point> cellCentre(engine::CellList* list, int index);
  // The topmost visible node named `name` inside cell `index`, when the cell is built and that node's centre
  // lies in the list's view; else null.
  static engine::Node* findInCell(engine::CellList* list, int index, const std::string& name);
  // Moves the list, as a swipe would, so cell `index` comes into its view.
  static void scrollToCell(engine::CellList* list, int index);
  static engine::Point worldCentre(const engine::Node* node);
  // Touch down and up at a point (design points) through the touch router, as one tap.
  static void tapAt(const engine::Point& point);
};

}  // namespace desktop
