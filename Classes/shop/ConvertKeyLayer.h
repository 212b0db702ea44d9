#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/DialogLayer.h"

// The gift-code dialog; its back button removes it.
class ConvertKeyLayer : public DialogLayer, public engine::ActionBinder {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_ConvertCDKey.ccbi";

  static ConvertKeyLayer* createLayer();
  static ConvertKeyLayer* create();

  void backClicked(engine::Node* sender, int events);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
};

class ConvertKeyLayerLoader : public NodeLoader<ConvertKeyLayerLoader, ConvertKeyLayer, engine::LayerBuilder> {};
