#pragma once

#include <string>

#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/DialogLayer.h"
#include "runtime/NodeLoader.h"

// The sweep confirmation of one passed campaign map: names the map; back closes it.
class PveSweepConfirm : public DialogLayer, public engine::ActionBinder {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Sweep_Default_Confirm.ccbi";

  static PveSweepConfirm* create();
  // Null when the layout cannot be read.
  static PveSweepConfirm* make(int map);
  int mapId() const { return _mapId; }
  void backClicked(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;

 private:
  int _mapId = 0;
};

class PveSweepConfirmLoader : public NodeLoader<PveSweepConfirmLoader, PveSweepConfirm, engine::LayerBuilder> {};
