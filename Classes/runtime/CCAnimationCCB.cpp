/*
 * Wraps a layout timeline as a timed motion: create reads its duration, start runs it, and the
 * timeline itself does the animating.
 */
#include "runtime/CCAnimationCCB.h"

CCAnimationCCB* CCAnimationCCB::create(engine::Node* node, const char* name) {
  engine::Timelines* timelines = engine::Timelines::of(node);
  std::string timeline = name ? name : "";
  auto* m = new CCAnimationCCB(timelines ? timelines->duration(timeline) : 0, timeline, timelines);
  m->autorelease();
  return m;
}

void CCAnimationCCB::start(engine::Node* target) {
  TimedMotion::start(target);
  // The weak reference gives null once the manager is gone; then nothing plays.
  if (engine::Timelines* timelines = _timelines.get()) timelines->run(_name);
}

engine::Motion* CCAnimationCCB::copy() const {
  auto* m = new CCAnimationCCB(duration(), _name, _timelines.get());
  m->autorelease();
  return m;
}
