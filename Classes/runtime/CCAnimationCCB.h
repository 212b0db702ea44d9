#pragma once

#include <string>

#include "engine/layout/Timelines.h"
#include "engine/scene/Motion.h"

// A motion that plays a timeline of a layout node and lasts as long as it, so it can be sequenced with others.
class CCAnimationCCB : public engine::TimedMotion {
 public:
  // Autoreleased. The duration is the timeline's; 0 when node has no timeline manager or no such timeline.
  static CCAnimationCCB* create(engine::Node* node, const char* name);
  // Plays the timeline on the manager of the node it was made for.
  void start(engine::Node* target) override;
  void update(float) override {}
  engine::Motion* copy() const override;

 private:
  CCAnimationCCB(float duration, std::string name, engine::Timelines* timelines)
      : TimedMotion(duration), _name(std::move(name)), _timelines(timelines) {}
  std::string _name;
  engine::WeakRef<engine::Timelines> _timelines;  // not retained: the node keeps it
};
