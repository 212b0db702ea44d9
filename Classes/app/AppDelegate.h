#pragma once

#include <string>
#include <vector>

#include "engine/scene/Stage.h"

// The game's application object: the start-up sequence at launch, and what going to and coming back from
// the background stops and resumes. Made by the renderer's first initialisation; lives for the process.
class AppDelegate : public engine::AppLifecycle {
 public:
  // The search path of the game, in order; the writable folder comes before "Json" so that a downloaded data
  // file shadows the packaged one.
  static std::vector<std::string> searchPaths(const std::string& writablePath);

  void onLaunched() override;
  void onEnteredBackground() override;
  void onEnteringForeground() override;
};
