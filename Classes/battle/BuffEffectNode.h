#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"

// The root of a buff's effect layout; "above" puts it in front of the hero instead of behind.
class BuffEffectNode : public engine::InputLayer, public engine::MemberBinder {
 public:
  static BuffEffectNode* create();
  bool isAboveTarget() const { return _above; }
  bool bindCustom(engine::RefCounted* target, const std::string& name, const engine::CustomValue& value) override;

 private:
  bool _above = false;
};

class BuffEffectNodeLoader : public NodeLoader<BuffEffectNodeLoader, BuffEffectNode, engine::LayerBuilder> {};
