#pragma once

#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

// A hero row of the tower's hero choice, with its formation marks.
class GAHeroSelectCell : public engine::InputLayer {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu_CheckMyHeroesList.ccbi";

  // Null when the layout's root is not this cell.
  static GAHeroSelectCell* make();
  static GAHeroSelectCell* create();

  // Takes the cell's nodes; once after make.
  void setInfo();
  void setCard(const Card& card);
  void setMaskVisible(bool visible);
  void setMainTagVisible(bool visible);
  void setAuxTagVisible(bool visible);

 private:
  // Not retained: parts of the layout tree.
  HeroRarity* _rarity = nullptr;
  engine::Sprite* _icon = nullptr;
  engine::Node* _mask = nullptr;
  engine::Node* _level = nullptr;
  engine::Node* _mainTag = nullptr;
  engine::Node* _auxTag = nullptr;
};

class GAHeroSelectCellLoader : public NodeLoader<GAHeroSelectCellLoader, GAHeroSelectCell, engine::LayerBuilder> {};
