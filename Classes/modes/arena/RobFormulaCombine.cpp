/*
 * Shows one recipe in detail and passes the player's choice back to the plunder screen. make
 * copies the recipe and owned pieces out of the grid cell, and fill then trims the layout to fit
 * them. The one action button combines when every piece is owned and plunders otherwise; both
 * requests are sent by the screen, not by the dialog.
 */
#include "modes/arena/RobFormulaCombine.h"

#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/PiecePrototype.h"
#include "heroes/equipment/EquipDetail.h"
#include "modes/arena/RobFormulaCell.h"
#include "modes/arena/RobMainScene.h"
#include "modes/arena/RobRecipeLook.h"
#include "runtime/HeroRarity.h"

namespace {

// Here the frame is a child of the given node. A null node or a missing frame is skipped.
void setRarity(engine::Node* holder, ERarity::Enum rarity) {
  if (auto* frame = dynamic_cast<HeroRarity*>(holder ? holder->childByTag(RobFormulaCombine::kRarityTag) : nullptr))
    frame->setRatity(rarity);
}

}  // namespace

RobFormulaCombine* RobFormulaCombine::create() { return engine::makeAutoreleased<RobFormulaCombine>(); }

RobFormulaCombine::RobFormulaCombine() {
  _members.add("_formulaName", &_formulaName);
  _members.add("_formulaIcon", &_formulaIcon);
  _members.add("_robLabel", &_robLabel);
  _members.add("_combineLabel", &_combineLabel);
  for (int i = 0; i < kSlots; ++i)
    _members.add("_piece" + std::to_string(i + 1), &_pieces[static_cast<std::size_t>(i)]);
}

RobFormulaCombine* RobFormulaCombine::make(RobFormulaCell* cell, RobMainScene* screen) {
  // fill and iconClicked read the recipe without a null test, so no dialog is made without one.
  if (!cell || !cell->recipe()) return nullptr;
  auto* dialog =
      dynamic_cast<RobFormulaCombine*>(loadCCB(kLayout, "RobFormulaCombine", RobFormulaCombineLoader::loader()));
  if (!dialog) return nullptr;
  dialog->_screen = screen;
  dialog->_cell = cell;
  dialog->_recipe = cell->recipe();
  // The list is copied, so a later replaceUI on the cell leaves the counts in this dialog as they
  // were.
  dialog->_owned = cell->owned();
  dialog->fill();
  return dialog;
}

bool RobFormulaCombine::hasFullPieces() const { return _recipe && _owned.size() == _recipe->pieces.size(); }

void RobFormulaCombine::fill() {
  if (_formulaName) setLabelText(_formulaName, _recipe->getLocalizedName());
  rob_recipe_look::setSpriteTexture(_formulaIcon, rob_recipe_look::iconOf(_recipe));
  setRarity(_formulaIcon, _recipe->getRarity());
  // A reference to the member itself, so that clearing it below also clears the field; otherwise
  // the accessor would return a removed node.
  engine::Node*& dropped = hasFullPieces() ? _robLabel : _combineLabel;
  if (dropped) dropped->removeFromParent(true);
  dropped = nullptr;
  for (int i = 0; i < kSlots; ++i) {
    engine::Node*& slot = _pieces[static_cast<std::size_t>(i)];
    if (!slot) continue;
    // The layout has six slots. For a recipe of 4 pieces the slots at index 4 and 5 are removed
    // and their pointers cleared.
    if (static_cast<std::size_t>(i) >= _recipe->pieces.size()) {
      slot->removeFromParent(true);
      slot = nullptr;
      continue;
    }
    int id = _recipe->pieces[static_cast<std::size_t>(i)];
    setRarity(slot, _recipe->getRarity());
    if (const PiecePrototype* row = DBTableBase<PiecePrototype, int>::findByID(id))
      rob_recipe_look::setSpriteTexture(slot, row->getIconTexture());
    // A piece with no owned entry stays at 0, and its slot is dimmed below. If an id came twice,
    // the last entry's number would be shown.
    int count = 0;
    for (const RecipeDebris& entry : _owned)
      if (entry.itemId == id) count = entry.itemNum;
    engine::Node* counter = slot->childByTag(kCountTag);
    if (counter) setLabelText(counter->childByTag(1), itostr(count));
    if (count == 0) rob_recipe_look::setOpacity(slot, kMissingOpacity);
  }
}

void RobFormulaCombine::iconClicked(engine::Node*) {
  const EquipPrototype* equip = DBTableBase<EquipPrototype, int>::findByID(_recipe->itemID);
  EquipDetail* detail = equip ? EquipDetail::makeForEquipProto(equip) : nullptr;
  // The equipment detail is added beside this dialog, not inside it, so a dialog that is not in a
  // tree opens nothing.
  if (!detail || !parent()) return;
  parent()->addChild(detail);
  detail->show(0);
}

void RobFormulaCombine::backClicked(engine::Node*) { removeFromParent(true); }

void RobFormulaCombine::actionClicked(engine::Node*) {
  // The fields are still read after the removal, which may drop the last reference.
  engine::Retained<engine::Node> keep(this);
  removeFromParent(true);
  if (!_screen) return;
  // The same test chose the label in fill, and _owned has not changed since, so the action matches
  // the label shown.
  if (hasFullPieces()) {
    _screen->actionCombine(_cell);
  } else {
    _screen->actionRob(_cell);
  }
}

engine::ActionBinder::TapHandler RobFormulaCombine::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names are handled only when the layout addresses this dialog; others get an empty handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "iconClicked") return [this](engine::Node* sender) { iconClicked(sender); };
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "actionClicked") return [this](engine::Node* sender) { actionClicked(sender); };
  return {};
}

bool RobFormulaCombine::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
