#pragma once

#include <memory>
#include <string>

#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/Sprite.h"
#include "heroes/HeroRarity.h"
#include "runtime/LayoutMembers.h"
#include "runtime/NodeLoader.h"

class SwapModel;

// One candidate of the set swap: the hero, the pieces it wears, and a button that swaps sets with it.
class SwapEquipTableCell : public engine::InputLayer,
                           public engine::MemberBinder,
                           public engine::ActionBinder,
                           public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Equip_OneKeyChangeList.ccbi";

  static SwapEquipTableCell* create();
  SwapEquipTableCell();
  // Null when the layout cannot be read.
  static SwapEquipTableCell* make(std::shared_ptr<SwapModel> model, const Card& hero);

  void setData(std::shared_ptr<SwapModel> model, const Card& hero);
  void updateUI();
  void useClicked(engine::Node* sender);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  std::shared_ptr<SwapModel> _model;
  Card _hero;
  // Not retained: parts of the layout tree.
  engine::ImageTapItem* _useButton = nullptr;
  engine::Node* _name = nullptr;
  engine::Sprite* _icon = nullptr;
  HeroRarity* _rarity = nullptr;
  engine::Node* _level = nullptr;
  engine::Node* _equips = nullptr;
  LayoutMembers _members;
};

class SwapEquipTableCellLoader : public NodeLoader<SwapEquipTableCellLoader, SwapEquipTableCell, engine::LayerBuilder> {
};
