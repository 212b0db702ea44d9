#pragma once

#include <optional>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/scene/Scene.h"

namespace desktop {

// A scene the director has begun running: its id (the scene's tag) and the class of its screen.
struct EnteredScene {
  int id = -1;
  std::string screen;
};

// Notices, after a frame, that the director runs another scene. Transitions are passed over: their
// incoming scene counts once the transition has handed over.
class SceneWatch {
 public:
  std::optional<EnteredScene> check();
  // The running scene when it is not a transition; else null.
  static engine::Scene* settledScene();
  // Its id, or -1.
  static int settledId();
  // The class of the scene's first child, the screen's layer ("Scene" when it has none).
  static std::string screenOf(const engine::Scene* scene);

 private:
  engine::WeakRef<engine::Scene> _last;
  bool _any = false;
};

}  // namespace desktop
