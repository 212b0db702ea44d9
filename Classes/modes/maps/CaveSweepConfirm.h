#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "modes/maps/MapSweepConfirm.h"

// The sweep of a passed cave: the route (gold or ghost) to pick, the energy held and the cost. A success plays
// the success animation, then shows the result list, and the dialog closes at once.
class CaveSweepConfirm : public MapSweepConfirm {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Sweep_Confirm.ccbi";

  // Null when the layout's root is not this dialog. The caller adds it and shows it.
  static CaveSweepConfirm* make(int mapId);
  static CaveSweepConfirm* create();
  CaveSweepConfirm();

  void updateUI() override;
  bool hasPickedGold() const;
  bool hasPickedGhost() const;
  bool hasPicked() const { return hasPickedGold() || hasPickedGhost(); }

  void confirmClicked(engine::Node* sender) override;
  void goldClicked(engine::Node* sender);
  void ghostClicked(engine::Node* sender);

  // Also binds "goldClicked" and "ghostClicked".
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _labelPleasePick = nullptr;
  engine::Node* _labelGoldPath = nullptr;
  engine::Node* _labelGhostPath = nullptr;
  engine::TapItem* _ghostButton = nullptr;
  engine::TapItem* _goldButton = nullptr;
  engine::Node* _goldMask = nullptr;
  engine::Node* _ghostMask = nullptr;
};

class CaveSweepConfirmBuilderLoader
    : public NodeLoader<CaveSweepConfirmBuilderLoader, CaveSweepConfirm, engine::LayerBuilder> {};
