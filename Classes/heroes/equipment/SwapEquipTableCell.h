#pragma once

#include <memory>

#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/LayerBuilder.h"
#include "heroes/equipment/HeroEquipRow.h"
#include "heroes/equipment/SwapModel.h"

// One candidate of the set swap: the hero, the pieces it wears, and a button that swaps sets with it.
class SwapEquipTableCell : public HeroEquipRow<SwapModel> {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Equip_OneKeyChangeList.ccbi";

  static SwapEquipTableCell* create();
  // Null when the layout cannot be read.
  static SwapEquipTableCell* make(std::shared_ptr<SwapModel> model, const Card& hero);

  void updateUI();
  void useClicked(engine::Node* sender) override;
};

class SwapEquipTableCellLoader : public NodeLoader<SwapEquipTableCellLoader, SwapEquipTableCell, engine::LayerBuilder> {
};
