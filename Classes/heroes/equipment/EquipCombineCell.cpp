/*
 * Draws one recipe cell of the combine grid from the static tables. replaceUI can be called again
 * with another recipe, and it looks up the combine rule by the recipe's id, then the produced
 * equipment by the rule's target.
 */
#include "heroes/equipment/EquipCombineCell.h"

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/EquipCombinePrototype.h"
#include "data/EquipPrototype.h"
#include "data/FormulaCombinePrototype.h"
#include "engine/base/Log.h"
#include "heroes/equipment/EquipMainScene.h"

EquipCombineCell* EquipCombineCell::create() { return engine::makeAutoreleased<EquipCombineCell>(); }

EquipCombineCell::EquipCombineCell() {
  _members.add("_icon", &_icon);
  _members.add("_equipRarity", &_equipRarity);
  _members.add("_name", &_name);
  _members.add("_gold", &_gold);
  _members.add("_num", &_num);
}

EquipCombineCell* EquipCombineCell::make() {
  return dynamic_cast<EquipCombineCell*>(loadCCB(kLayout, "EquipCombineCell", EquipCombineCellBuilderLoader::loader()));
}

void EquipCombineCell::replaceUI(const FormulaCombinePrototype* recipe, int count, EquipMainScene* screen) {
  _screen = screen;
  _recipe = recipe;
  // The null recipe is already stored here, so recipe() returns null while the widgets keep their
  // previous content.
  if (!recipe) return;
  const EquipCombinePrototype* rule = DBTableBase<EquipCombinePrototype, int>::findByID(recipe->getId());
  const EquipPrototype* made = rule ? DBTableBase<EquipPrototype, int>::findByID(rule->target) : nullptr;
  // The picture is the product's when its row is found, else the recipe's own; name and rarity
  // come from the recipe in both cases. The cast gives both branches the same base type.
  const GenericItem& shown = made ? static_cast<const GenericItem&>(*made) : *recipe;
  if (_icon) _icon->setTexture(shown.getIconTexture());
  setLabelText(_name, recipe->getLocalizedName());
  if (_equipRarity) _equipRarity->setRatity(recipe->getRarity());
  // The number's parent is toggled so that its backing goes with it: a count of 1 hides both, a
  // count of 3 shows them.
  if (_num && _num->parent()) _num->parent()->setVisible(count > 1);
  setLabelText(_num, std::to_string(count));
  if (rule) {
    setLabelText(_gold, std::to_string(rule->goldCost));
  } else {
    engine::Log::logf(engine::LogLevel::Warn, "game", "EquipCombineCell: no combine row %d", recipe->getId());
    if (_screen) _screen->error("Cannot get cost for combining " + std::to_string(recipe->getId()));
  }
}

void EquipCombineCell::iconClicked(engine::Node*) {}

bool EquipCombineCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

// Returns an empty handler for every name, so the layout never connects iconClicked.
engine::ActionBinder::TapHandler EquipCombineCell::bindTap(engine::RefCounted*, const std::string&) { return {}; }
