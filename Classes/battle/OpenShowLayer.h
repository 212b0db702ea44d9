#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/TimelineListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// The opening show (scene 24): plays its intro full screen, then moves on to the hub, or to the opening map
// for a player who has not left it yet, when the intro ends or half a second after the first tap.
class OpenShowLayer : public engine::InputLayer, public engine::TimelineListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/BackgroundMov01.ccbi";
  static constexpr const char* kIntro = "Default Timeline";
  static constexpr const char* kEnding = "Ending";
  static constexpr int kTouchPriority = -1000;
  static constexpr float kSkipDelay = 0.5f;
  static constexpr int kOpeningMap = 100;

  // A new autoreleased scene holding the loaded show, never null.
  static engine::Scene* scene();
  static OpenShowLayer* create();
  bool init() override;

  // Leaves the show for the hub or the opening map.
  void skip();
  bool tapped() const { return _tapped; }

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTimelineCompleted(const std::string& name) override;

 private:
  bool _tapped = false;
};

class OpenShowLayerLoader : public NodeLoader<OpenShowLayerLoader, OpenShowLayer, engine::LayerBuilder> {};
