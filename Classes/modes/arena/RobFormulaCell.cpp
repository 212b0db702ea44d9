/*
 * Fills one grid cell from a recipe and the player's pieces for it. make loads an empty cell, and
 * replaceUI can then be called again and again as the grid reuses it.
 */
#include "modes/arena/RobFormulaCell.h"

#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "modes/arena/RobRecipeLook.h"
#include "runtime/HeroRarity.h"

RobFormulaCell* RobFormulaCell::create() { return engine::makeAutoreleased<RobFormulaCell>(); }

RobFormulaCell::RobFormulaCell() {
  _members.add("_name", &_name);
  _members.add("_icon", &_icon);
  _members.add("_allNum", &_allNum);
  _members.add("_hadNum", &_hadNum);
  _members.add("_equipRarity", &_equipRarity);
}

RobFormulaCell* RobFormulaCell::make() {
  return dynamic_cast<RobFormulaCell*>(loadCCB(kLayout, "RobFormulaCell", RobFormulaCellBuilderLoader::loader()));
}

// Compares counts, not ids: 3 owned entries for a recipe of 4 pieces give false. A cell with no
// recipe is never full.
bool RobFormulaCell::hasFullPieces() const { return _recipe && _owned.size() == _recipe->pieces.size(); }

void RobFormulaCell::replaceUI(const FormulaCombinePrototype* recipe, std::list<RecipeDebris> owned,
                               RobMainScene* screen) {
  _recipe = recipe;
  _owned = std::move(owned);
  _screen = screen;
  // With a null recipe the stored state is replaced but the labels and icon keep what they showed.
  if (!recipe) return;
  if (_name) setLabelText(_name, recipe->getLocalizedName());
  rob_recipe_look::setSpriteTexture(_icon, rob_recipe_look::iconOf(recipe));
  if (_hadNum) setLabelText(_hadNum, itostr(static_cast<int>(_owned.size())));
  if (_allNum) setLabelText(_allNum, itostr(static_cast<int>(recipe->pieces.size())));
  const EquipPrototype* equip = DBTableBase<EquipPrototype, int>::findByID(recipe->itemID);
  // A recipe whose item has no equipment row gets rarity value 0, so a reused cell does not keep
  // the former frame.
  if (_equipRarity) _equipRarity->setRatity(equip ? equip->getRarity() : static_cast<ERarity::Enum>(0));
  rob_recipe_look::setOpacity(_icon, hasFullPieces() ? kFullOpacity : kPartOpacity);
}

bool RobFormulaCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
