#pragma once

#include <list>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/FormulaCombinePrototype.h"
#include "data/RecipeDebris.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"

class HeroRarity;
class RobMainScene;

// One recipe of the plunder grid: its name and icon and how many of its pieces the player owns. Taps reach it
// through the grid.
class RobFormulaCell : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RobPieceLayer.ccbi";
  static constexpr int kFullOpacity = 255;
  static constexpr int kPartOpacity = 100;

  // An empty cell, also used to measure the grid.
  static RobFormulaCell* make();
  static RobFormulaCell* create();
  RobFormulaCell();

  void replaceUI(const FormulaCombinePrototype* recipe, std::list<RecipeDebris> owned, RobMainScene* screen);
  // One owned entry per piece of the recipe.
  bool hasFullPieces() const;

  const FormulaCombinePrototype* recipe() const { return _recipe; }
  const std::list<RecipeDebris>& owned() const { return _owned; }
  engine::Node* icon() const { return _icon; }
  engine::Node* hadNum() const { return _hadNum; }
  engine::Node* allNum() const { return _allNum; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  const FormulaCombinePrototype* _recipe = nullptr;  // a table row
  std::list<RecipeDebris> _owned;
  RobMainScene* _screen = nullptr;  // not retained: the screen outlives its cells
  engine::Node* _name = nullptr;    // not retained: parts of the layout tree
  engine::Node* _icon = nullptr;
  engine::Node* _allNum = nullptr;
  engine::Node* _hadNum = nullptr;
  HeroRarity* _equipRarity = nullptr;
  LayoutMembers _members;
};

class RobFormulaCellBuilderLoader
    : public NodeLoader<RobFormulaCellBuilderLoader, RobFormulaCell, engine::LayerBuilder> {};
