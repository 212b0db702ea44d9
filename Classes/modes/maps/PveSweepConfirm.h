#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "modes/maps/MapSweepConfirm.h"

// The sweep confirmation of one passed campaign map: the energy held, the sweep's cost and the map's drops.
// Confirm sweeps, or offers refills when the energy falls short; a success plays the success animation, shows
// the result list, and the dialog closes at once.
class PveSweepConfirm : public MapSweepConfirm {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Sweep_Default_Confirm.ccbi";

  static PveSweepConfirm* create();
  PveSweepConfirm();
  // Null when the layout cannot be read. It fills itself when it enters the scene.
  static PveSweepConfirm* make(int map);

  void updateUI() override;
  void confirmClicked(engine::Node* sender) override;
  void onEnter() override;

 private:
  // Not retained: part of the layout tree.
  engine::Node* _iconHolder = nullptr;
};

class PveSweepConfirmLoader : public NodeLoader<PveSweepConfirmLoader, PveSweepConfirm, engine::LayerBuilder> {};
