#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/DialogLayer.h"

// The opening of a treasure box at the end of a map: shown at once whatever the delay, it plays its timeline
// and then completes, so the dialog queue goes on, and removes itself.
class OpenBoxUI : public DialogLayer {
 public:
  static constexpr const char* kSmallLayout = "CCBPublish/CCB/AnimationTreasure.ccbi";
  static constexpr const char* kBigLayout = "CCBPublish/CCB/AnimationTreasureGolden.ccbi";

  static OpenBoxUI* create();
  // Null when the layout cannot be read.
  static OpenBoxUI* make(const char* layout);
  void show(float delay) override;
  void show() override { show(0); }
};

class OpenBoxUIBuilderLoader : public NodeLoader<OpenBoxUIBuilderLoader, OpenBoxUI, engine::LayerBuilder> {};
