#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "social/WorldChatDialog.h"

// Shown when a world chat line finds no chat item: confirm leads to the store, back closes.
class SpeakerConfirmLayer : public WorldChatDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/WorldMessageMenu_Pay.ccbi";

  // Null when the layout cannot be read.
  static SpeakerConfirmLayer* make();
  static SpeakerConfirmLayer* create();
  SpeakerConfirmLayer();

  void setConfirmDelegate(Delegate d) { _confirm = std::move(d); }
  // Without one, back closes the dialog.
  void setBackDelegate(Delegate d) { _back = std::move(d); }

 private:
  Delegate _confirm;
  Delegate _back;
};

class SpeakerConfirmLayerLoader
    : public NodeLoader<SpeakerConfirmLayerLoader, SpeakerConfirmLayer, engine::LayerBuilder> {};
