#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Equip.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

class EquipMainScene;

// One owned piece in the equipment screen's improve grid: the piece and, when somebody wears it, the wearer's
// face. The grid's touch acts for the cell, so its own tap does nothing.
class EquipImproveCell : public engine::InputLayer,
                         public engine::MemberBinder,
                         public engine::ActionBinder,
                         public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/EquipImproveCell.ccbi";

  static EquipImproveCell* create();
  EquipImproveCell();
  // Null when the layout cannot be read.
  static EquipImproveCell* make();

  // `screen` is not retained; a piece without an equipment row is reported through its error path.
  void replaceUI(const Equip& piece, EquipMainScene* screen);
  void iconClicked(engine::Node* sender);
  const Equip& piece() const { return _piece; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  EquipMainScene* _screen = nullptr;
  Equip _piece;
  // Not retained: parts of the layout tree.
  engine::Sprite* _icon = nullptr;
  HeroRarity* _equipRarity = nullptr;
  engine::Sprite* _card = nullptr;
  HeroRarity* _cardRarity = nullptr;
  engine::Node* _name = nullptr;
  engine::Node* _gold = nullptr;
  engine::Node* _level = nullptr;
  engine::Node* _effectPlaceHolder = nullptr;
  LayoutMembers _members;
};

class EquipImproveCellBuilderLoader
    : public NodeLoader<EquipImproveCellBuilderLoader, EquipImproveCell, engine::LayerBuilder> {};
