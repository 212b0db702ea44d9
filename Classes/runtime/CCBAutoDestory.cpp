/*
 * Listens to its owner's timelines from the moment the owner enters, and removes the owner at the
 * first completion, whatever the timeline's name.
 */
#include "runtime/CCBAutoDestory.h"

#include "engine/layout/Timelines.h"

CCBAutoDestory* CCBAutoDestory::create() {
  auto* c = new CCBAutoDestory();
  c->autorelease();
  return c;
}

void CCBAutoDestory::onOwnerEnter() {
  if (engine::Timelines* timelines = engine::Timelines::of(owner())) timelines->setListener(this);
}

void CCBAutoDestory::onTimelineCompleted(const std::string&) {
  if (engine::Node* node = owner()) node->removeFromParent(true);
}
