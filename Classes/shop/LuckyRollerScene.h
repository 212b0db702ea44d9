#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// The lucky roller: the first child of scene 53, an empty layer until the screen is built.
class LuckyRollerScene : public engine::InputLayer {
 public:
  // A new autoreleased scene holding the screen, never null.
  static engine::Scene* scene();
  static LuckyRollerScene* create();
  // Prepares the wheel once the scene has been entered; until the screen is built it only notes the call.
  void setInfo() { _infoSet = true; }
  bool isInfoSet() const { return _infoSet; }

 private:
  bool _infoSet = false;
};
