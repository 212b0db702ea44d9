/*
 * Accepts the layout's "above" property when it is meant for this node and refuses any other.
 */
#include "battle/BuffEffectNode.h"

BuffEffectNode* BuffEffectNode::create() { return engine::makeAutoreleased<BuffEffectNode>(); }

bool BuffEffectNode::bindCustom(engine::RefCounted* target, const std::string& name, const engine::CustomValue& value) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "above") return false;
  _above = value.asBool();
  return true;
}
