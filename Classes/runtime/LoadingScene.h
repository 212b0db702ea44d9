#pragma once

#include "engine/layout/TimelineListener.h"
#include "engine/scene/Scene.h"

namespace engine {
class Timelines;
}

// The loading screen between two scenes: its layout's timelines, not a timer, decide when it ends. "Begin"
// covers the screen, the scenes swap under it, "End" uncovers the new one.
class LoadingScene : public engine::SceneTransition, public engine::TimelineListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/LoadingLayer.ccbi";
  static constexpr int kLayoutTag = 1;

  static LoadingScene* create(engine::Scene* scene);

  void onEnter() override;
  void onExit() override;
  void onTimelineCompleted(const std::string& name) override;

 private:
  engine::Timelines* _timelines = nullptr;  // not retained: lives with the layout child
};
