/*
 * Shows the recipe just combined and lets the player close the dialog or go on to the equipment
 * screen. make loads the layout, which fills the registered members through bindMember, and then
 * writes the recipe's name, icon and rarity into them. Taps come in through bindTap.
 */
#include "modes/arena/RobCombineResult.h"

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/FormulaCombinePrototype.h"
#include "heroes/equipment/EquipMainScene.h"
#include "modes/arena/RobRecipeLook.h"
#include "runtime/GameManager.h"
#include "runtime/HeroRarity.h"

RobCombineResult* RobCombineResult::create() { return engine::makeAutoreleased<RobCombineResult>(); }

RobCombineResult::RobCombineResult() {
  _members.add("_name", &_name);
  _members.add("_icon", &_icon);
}

RobCombineResult* RobCombineResult::make(int recipeId) {
  auto* dialog =
      dynamic_cast<RobCombineResult*>(loadCCB(kLayout, "RobCombineResult", RobCombineResultLoader::loader()));
  const FormulaCombinePrototype* recipe = DBTableBase<FormulaCombinePrototype, int>::findByID(recipeId);
  // An unknown recipe id gives the dialog with its layout texts; a failed load gives null.
  if (!dialog || !recipe) return dialog;
  if (dialog->_name) setLabelText(dialog->_name, recipe->getLocalizedName());
  rob_recipe_look::setSpriteTexture(dialog->_icon, recipe->getIconTexture());
  // The rarity frame is a sibling of the icon, so it is looked up from the icon's parent.
  engine::Node* holder = dialog->_icon ? dialog->_icon->parent() : nullptr;
  if (auto* frame = dynamic_cast<HeroRarity*>(holder ? holder->childByTag(1) : nullptr))
    frame->setRatity(recipe->getRarity());
  return dialog;
}

void RobCombineResult::confirmClicked(engine::Node*) { removeFromParent(true); }

void RobCombineResult::goClicked(engine::Node*) {
  // Removal can drop the last reference, so the dialog is held until the scene change is done.
  engine::Retained<engine::Node> keep(this);
  removeFromParent(true);
  // Set before the scene change, so the view name is in place when the new scene is built.
  EquipMainScene::_viewName = EquipMainScene::kCombineView;
  GameManager::sharedGameManager()->replaceSceneWithID(kSceneEquipMain, 3);
}

engine::ActionBinder::TapHandler RobCombineResult::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  if (name == "goClicked") return [this](engine::Node* sender) { goClicked(sender); };
  return {};
}

bool RobCombineResult::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
