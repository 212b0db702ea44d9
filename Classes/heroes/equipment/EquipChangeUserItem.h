#pragma once

#include <memory>

#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/LayerBuilder.h"
#include "heroes/equipment/EquipModel.h"
#include "heroes/equipment/HeroEquipRow.h"

// One hero of the choose-wearer list: the hero, the pieces it wears, and a button that puts the piece on it at
// its first free position.
class EquipChangeUserItem : public HeroEquipRow<EquipModel> {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ChangeUserList.ccbi";
  static constexpr int kSlots = 6;

  static EquipChangeUserItem* create();
  EquipChangeUserItem();
  // Null when the layout cannot be read.
  static EquipChangeUserItem* make(std::shared_ptr<EquipModel> model, const Card& hero);

  void updateUI();
  void useClicked(engine::Node* sender) override;
  // The six icon places under `equips` (children tagged 1 to 6) show the pieces the hero wears, in database id
  // order; places without a piece are hidden.
  static void fillWornPieces(engine::Node* equips, const Card& hero);

 private:
  // Not retained: part of the layout tree.
  engine::Node* _putOnLabel = nullptr;
};

class EquipChangeUserItemLoader
    : public NodeLoader<EquipChangeUserItemLoader, EquipChangeUserItem, engine::LayerBuilder> {};
