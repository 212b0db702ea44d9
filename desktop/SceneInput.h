#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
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
  static engine::Point worldCentre(const engine::Node* node);
  // Touch down and up at a point (design points) through the touch router, as one tap.
  static void tapAt(const engine::Point& point);
};

}  // namespace desktop
