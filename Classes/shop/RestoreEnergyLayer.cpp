#include "shop/RestoreEnergyLayer.h"

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "engine/services/Notifier.h"
#include "runtime/DialogClosing.h"

RestoreEnergyLayer* RestoreEnergyLayer::create() { return engine::makeAutoreleased<RestoreEnergyLayer>(); }

RestoreEnergyLayer* RestoreEnergyLayer::make() {
  return dynamic_cast<RestoreEnergyLayer*>(loadCCB(kLayout, "RestoreEnergyLayer", RestoreEnergyLayerLoader::loader()));
}

void RestoreEnergyLayer::backClicked(engine::Node*) { completeAndRemove(this); }

void RestoreEnergyLayer::meditationClicked(engine::Node*) {
  engine::Notifier::shared().post(notification::kMeditationClicked);
}

engine::ActionBinder::TapHandler RestoreEnergyLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "meditationClicked") return [this](engine::Node* sender) { meditationClicked(sender); };
  return {};
}
