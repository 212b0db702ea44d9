/*
 * Starts a named timeline on a node's timeline manager, with an optional callback or delegate for
 * its completion. The overloads look the timeline up first and report at once or by schedule when
 * it is missing; otherwise they register the receiver and hand over to the plain overload.
 */
#include "runtime/AnimationUtil.h"

#include "engine/layout/Timelines.h"

namespace {

engine::Timelines* timelinesWith(engine::Node* node, const char* name) {
  engine::Timelines* timelines = node && name ? engine::Timelines::of(node) : nullptr;
  return timelines && timelines->has(name) ? timelines : nullptr;
}

}  // namespace

bool playCCBAnimation(engine::Node* node, const char* name) {
  engine::Timelines* timelines = timelinesWith(node, name);
  if (!timelines) return false;
  node->setVisible(true);
  timelines->run(name);
  return true;
}

bool playCCBAnimation(engine::Node* node, const char* name, CallbackHelper* done) {
  engine::Timelines* timelines = timelinesWith(node, name);
  if (!timelines) {
    if (done) done->scheduleOnce();
    return false;
  }
  // Registered before the run starts, so this run's completion finds it. A null done passes an
  // empty function.
  timelines->setCompletedCallback(done, done ? std::function<void()>([done] { done->run(); }) : nullptr);
  return playCCBAnimation(node, name);
}

bool playCCBAnimation(engine::Node* node, const char* name, CCBAnimationDelegate* delegate) {
  engine::Timelines* timelines = timelinesWith(node, name);
  if (!timelines) {
    if (delegate) delegate->execute();
    return false;
  }
  timelines->setListener(delegate);
  return playCCBAnimation(node, name);
}
