#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/DialogLayer.h"

// The meditation (free energy) dialog. Meditating posts "MeditationClicked"; the hub makes the claim.
class RestoreEnergyLayer : public DialogLayer, public engine::ActionBinder {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Bonus_Energy.ccbi";

  static RestoreEnergyLayer* make();
  static RestoreEnergyLayer* create();

  void backClicked(engine::Node* sender);
  void meditationClicked(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
};

class RestoreEnergyLayerLoader : public NodeLoader<RestoreEnergyLayerLoader, RestoreEnergyLayer, engine::LayerBuilder> {
};
