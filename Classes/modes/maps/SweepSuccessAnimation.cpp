/*
 * Plays a one-shot animation over a node and then continues with a callback. The callback runs on
 * every way through: immediately if the layout or its timeline is missing, otherwise when the
 * timeline completes.
 */
#include "modes/maps/SweepSuccessAnimation.h"

#include "base/LoadCCB.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Node.h"
#include "runtime/DialogLayer.h"

namespace {

const char kLayout[] = "CCBPublish/CCB/Animation_SweepSuccess.ccbi";
const char kTimeline[] = "event";

}  // namespace

void playSweepSuccess(engine::Node* parent, std::function<void()> then) {
  engine::Node* animation = parent ? loadCCB(kLayout) : nullptr;
  engine::Timelines* timelines = animation ? engine::Timelines::of(animation) : nullptr;
  if (!timelines || !timelines->has(kTimeline)) {
    if (then) then();
    return;
  }
  parent->addChild(animation);
  if (auto* dialog = dynamic_cast<DialogLayer*>(animation)) dialog->show();
  // The animation may have been removed before the timeline ends, so its node is looked up again;
  // the callback runs either way.
  engine::WeakRef<engine::Node> weak(animation);
  timelines->setCompletedCallback(animation, [weak, then] {
    if (engine::Node* node = weak.get()) node->removeFromParent(true);
    if (then) then();
  });
  timelines->run(kTimeline);
}
