/*
 * Declares the recipe detail dialog, which keeps its own copy of the owned pieces and plain
 * pointers to the cell and screen it reports to. The layout fills the registered node pointers
 * first; fill then clears those whose nodes it removes, so the accessors can return null.
 */
#pragma once

#include <array>
#include <list>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/FormulaCombinePrototype.h"
#include "data/RecipeDebris.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "runtime/DialogLayer.h"

class RobFormulaCell;
class RobMainScene;

// The detail of one recipe: its six piece slots with the owned counts and one action, plunder for the missing
// pieces or, with every piece owned, combine.
class RobFormulaCombine : public DialogLayer,
                          public engine::ActionBinder,
                          public engine::MemberBinder,
                          public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RobPiece_CheckPiece.ccbi";
  static constexpr int kSlots = 6;
  static constexpr int kRarityTag = 1;
  // Tag of the count badge inside a slot; the label itself is the badge's child with tag 1.
  static constexpr int kCountTag = 2;
  static constexpr int kMissingOpacity = 100;

  static RobFormulaCombine* make(RobFormulaCell* cell, RobMainScene* screen);
  static RobFormulaCombine* create();
  RobFormulaCombine();

  bool hasFullPieces() const;
  // Counts from 1 like the layout names: piece(1) is _pieces[0] and piece(6) is _pieces[5], while
  // 0 and 7 give null. A slot the recipe does not use is null too.
  engine::Node* piece(int i) const {
    return i >= 1 && i <= kSlots ? _pieces[static_cast<std::size_t>(i - 1)] : nullptr;
  }
  // After make at most one of these two labels is left.
  engine::Node* robLabel() const { return _robLabel; }
  engine::Node* combineLabel() const { return _combineLabel; }

  void iconClicked(engine::Node* sender);
  void backClicked(engine::Node* sender);
  void actionClicked(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Needs _recipe and _owned set and the layout bound. It removes nodes for good, so it cannot
  // refit the dialog to a larger recipe.
  void fill();

  RobMainScene* _screen = nullptr;  // not retained: both outlive the dialog
  RobFormulaCell* _cell = nullptr;
  const FormulaCombinePrototype* _recipe = nullptr;
  std::list<RecipeDebris> _owned;
  engine::Node* _formulaName = nullptr;  // not retained: parts of the layout tree
  engine::Node* _formulaIcon = nullptr;
  engine::Node* _robLabel = nullptr;
  engine::Node* _combineLabel = nullptr;
  std::array<engine::Node*, kSlots> _pieces{};
  // Keeps the addresses of the node pointers above, array elements included, so they must stay
  // where they are.
  LayoutMembers _members;
};

class RobFormulaCombineLoader : public NodeLoader<RobFormulaCombineLoader, RobFormulaCombine, engine::LayerBuilder> {};
