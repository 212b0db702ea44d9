#include "shop/ConvertKeyLayer.h"

#include "base/LayoutActions.h"
#include "base/LoadCCB.h"

ConvertKeyLayer* ConvertKeyLayer::create() { return engine::makeAutoreleased<ConvertKeyLayer>(); }

ConvertKeyLayer* ConvertKeyLayer::createLayer() {
  return dynamic_cast<ConvertKeyLayer*>(loadCCB(kLayout, "ConvertKeyLayer", ConvertKeyLayerLoader::loader()));
}

void ConvertKeyLayer::backClicked(engine::Node*, int) {
  engine::Retained<ConvertKeyLayer> keep(this);
  removeFromParent(true);
}

engine::ActionBinder::TapHandler ConvertKeyLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  return tapHandlerOf(bindButton(target, name));
}

engine::ActionBinder::ButtonHandler ConvertKeyLayer::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "backClicked") return {};
  return [this](engine::Node* sender, int events) { backClicked(sender, events); };
}
