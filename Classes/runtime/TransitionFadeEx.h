#pragma once

#include "engine/scene/Scene.h"

// The game's fade between screens: touch delivery is off from its making until it leaves, so nothing is
// tapped on a screen that is fading out or not yet shown.
class TransitionFadeEx : public engine::FadeTransition {
 public:
  static TransitionFadeEx* create(float duration, engine::Scene* scene, const engine::Rgb& colour);
  // Through black.
  static TransitionFadeEx* create(float duration, engine::Scene* scene);

  void onEnter() override;
  void onExit() override;
  void cleanup() override;

 private:
  bool _entered = false;
};
