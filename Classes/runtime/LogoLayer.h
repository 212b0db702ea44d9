#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// The start-up logo screen (scene 18): one second after it has faded in, the login screen replaces it.
class LogoLayer : public engine::InputLayer {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/LogoScene.ccbi";
  static constexpr float kShowSeconds = 1.0f;

  // A new scene holding the layout's root.
  static engine::Scene* scene();
  static LogoLayer* create();
  bool init() override;

  void onEnterTransitionFinished() override;
  void next();
};

class LogoLayerLoader : public NodeLoader<LogoLayerLoader, LogoLayer, engine::LayerBuilder> {};
