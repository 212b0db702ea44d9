#pragma once

#include "engine/scene/Scene.h"

// The factory of every scene id's screen: the one place that knows every screen (the rules of a scene id are
// SceneRules').
class SceneCatalog {
 public:
  // A new autoreleased scene for the id, tagged with it; null for 4, negative ids and ids above 53.
  static engine::Scene* create(int sceneId);
};
