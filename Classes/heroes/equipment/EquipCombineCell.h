#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

class EquipMainScene;
class FormulaCombinePrototype;

// One owned recipe in the equipment screen's combine grid: the piece it makes, its cost and, past one, how
// many the player holds. The grid's touch acts for the cell, so its own tap does nothing.
class EquipCombineCell : public engine::InputLayer,
                         public engine::MemberBinder,
                         public engine::ActionBinder,
                         public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/EquipCombineCell.ccbi";

  static EquipCombineCell* create();
  EquipCombineCell();
  // Null when the layout cannot be read.
  static EquipCombineCell* make();

  // Neither is owned; a recipe without a combine row is reported through the screen's error path.
  void replaceUI(const FormulaCombinePrototype* recipe, int count, EquipMainScene* screen);
  void iconClicked(engine::Node* sender);
  const FormulaCombinePrototype* recipe() const { return _recipe; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  EquipMainScene* _screen = nullptr;
  const FormulaCombinePrototype* _recipe = nullptr;  // a row of the static tables
  // Not retained: parts of the layout tree.
  engine::Sprite* _icon = nullptr;
  HeroRarity* _equipRarity = nullptr;
  engine::Node* _name = nullptr;
  engine::Node* _gold = nullptr;
  engine::Node* _num = nullptr;
  LayoutMembers _members;
};

class EquipCombineCellBuilderLoader
    : public NodeLoader<EquipCombineCellBuilderLoader, EquipCombineCell, engine::LayerBuilder> {};
