/*
 * Removes the target's children in its update step; without a target it does nothing.
 */
#include "runtime/CCRemoveChilds.h"

#include "engine/scene/Node.h"

CCRemoveChilds* CCRemoveChilds::create(bool cleanup) {
  auto* m = new CCRemoveChilds(cleanup);
  m->autorelease();
  return m;
}

void CCRemoveChilds::update(float) {
  if (engine::Node* node = target()) node->removeAllChildren(_cleanup);
}
