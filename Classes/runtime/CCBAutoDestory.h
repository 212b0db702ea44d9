#pragma once

#include <string>

#include "engine/layout/TimelineListener.h"
#include "engine/scene/Node.h"

// A component that removes its owner from its parent (with clean-up) when any timeline of the owner's layout
// completes. On an owner without timelines it does nothing.
class CCBAutoDestory : public engine::Component, public engine::TimelineListener {
 public:
  // Autoreleased.
  static CCBAutoDestory* create();
  // Becomes the listener of the owner's timelines.
  void onOwnerEnter() override;
  void onTimelineCompleted(const std::string& name) override;

 private:
  CCBAutoDestory() : Component("CCBAutoDestory") {}
};
