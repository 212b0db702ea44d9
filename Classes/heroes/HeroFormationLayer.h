#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "runtime/UIWithOnCompleteCallback.h"

// The formation screen: the first child of scene 16, an empty layer until the screen is built. Its
// completion callback runs on the frame after the screen closes.
class HeroFormationLayer : public engine::InputLayer, public UIWithOnCompleteCallback {
 public:
  // A new autoreleased scene holding the screen, never null.
  static engine::Scene* scene();
  static HeroFormationLayer* create();
  // Leaves the screen: the completion callback (retained by setOnCompleteCallback) runs on the next frame.
  void close() { onComplete(); }
};
