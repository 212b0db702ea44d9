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

class EquipModel;

// One hero of the choose-wearer list: the hero, the pieces it wears, and a button that puts the piece on it at
// its first free position.
class EquipChangeUserItem : public engine::InputLayer,
                            public engine::MemberBinder,
                            public engine::ActionBinder,
                            public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ChangeUserList.ccbi";
  static constexpr int kSlots = 6;

  static EquipChangeUserItem* create();
  EquipChangeUserItem();
  // Null when the layout cannot be read.
  static EquipChangeUserItem* make(std::shared_ptr<EquipModel> model, const Card& hero);

  void setData(std::shared_ptr<EquipModel> model, const Card& hero);
  void updateUI();
  void useClicked(engine::Node* sender);
  // The six icon places under `equips` (children tagged 1 to 6) show the pieces the hero wears, in database id
  // order; places without a piece are hidden.
  static void fillWornPieces(engine::Node* equips, const Card& hero);

  const Card& hero() const { return _hero; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  std::shared_ptr<EquipModel> _model;
  Card _hero;
  // Not retained: parts of the layout tree.
  engine::ImageTapItem* _useButton = nullptr;
  engine::Node* _putOnLabel = nullptr;
  engine::Node* _name = nullptr;
  engine::Sprite* _icon = nullptr;
  HeroRarity* _rarity = nullptr;
  engine::Node* _level = nullptr;
  engine::Node* _equips = nullptr;
  LayoutMembers _members;
};

class EquipChangeUserItemLoader
    : public NodeLoader<EquipChangeUserItemLoader, EquipChangeUserItem, engine::LayerBuilder> {};
