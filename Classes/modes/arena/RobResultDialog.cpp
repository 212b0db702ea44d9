/*
 * Builds the dialog that shows how one rob attempt ended, from a layout that holds the nodes for
 * all outcomes at once. Both make overloads go through load, which reads the layout, remembers the
 * list and has keep drop the nodes that do not belong to the result; they then fill icon and name
 * from the piece or the recipe. The layout's names reach the object through bindMember and
 * bindTap. Every tap closes the dialog, and the left one first asks the list to rob again.
 */
#include "modes/arena/RobResultDialog.h"

#include "base/LoadCCB.h"
#include "data/FormulaCombinePrototype.h"
#include "data/PiecePrototype.h"
#include "modes/arena/RobOutcome.h"
#include "modes/arena/RobPlayersDialog.h"
#include "runtime/DialogClosing.h"
#include "runtime/PieceIconCell.h"

RobResultDialog* RobResultDialog::create() { return engine::makeAutoreleased<RobResultDialog>(); }

// Registers the address of each pointer, so that bindMember can later fill it by name. The strings
// must match the names used in the layout.
RobResultDialog::RobResultDialog() {
  _members.add("_name", &_name);
  _members.add("_leftMenuItem", &_leftMenuItem);
  _members.add("_centerMenuItem", &_centerMenuItem);
  _members.add("_rightMenuItem", &_rightMenuItem);
  _texts.addTo(_members);
  _members.add("_leftLabel", &_leftLabel);
  _members.add("_centerLabel", &_centerLabel);
  _members.add("_rightLabel", &_rightLabel);
  _members.add("_pieceIconCell", &_pieceIconCell);
}

RobResultDialog* RobResultDialog::load(const std::string& result, RobPlayersDialog* list) {
  auto* dialog = dynamic_cast<RobResultDialog*>(loadCCB(kLayout, "RobResultDialog", RobResultDialogLoader::loader()));
  // The cast gives null when the layout fails to load or its root is another class; make passes
  // that null on to its caller.
  if (!dialog) return nullptr;
  dialog->_list = list;
  dialog->keep(result);
  return dialog;
}

void RobResultDialog::keep(const std::string& result) {
  // A result that keepOnly turns down leaves the buttons untouched. Otherwise "win" keeps the
  // centre button alone, and any other result keeps the left and right ones.
  if (!_texts.keepOnly(result)) return;
  if (result == "win") {
    // Walks over the addresses of the members, so that drop works on the member itself and not on
    // a copy of the pointer.
    for (engine::Node** node : {&_leftMenuItem, &_leftLabel, &_rightMenuItem, &_rightLabel}) rob_outcome::drop(*node);
  } else {
    for (engine::Node** node : {&_centerMenuItem, &_centerLabel}) rob_outcome::drop(*node);
  }
}

RobResultDialog* RobResultDialog::make(const PiecePrototype* piece, const std::string& result, RobPlayersDialog* list) {
  RobResultDialog* dialog = load(result, list);
  if (!dialog) return nullptr;
  if (piece) {
    if (dialog->_pieceIconCell) dialog->_pieceIconCell->setContent(piece);
    if (dialog->_name) setLabelText(dialog->_name, piece->getLocalizedName());
  } else {
    // Without a piece there is no name to show, so the label goes; the icon cell stays as the
    // layout made it.
    rob_outcome::drop(dialog->_name);
  }
  return dialog;
}

RobResultDialog* RobResultDialog::make(const FormulaCombinePrototype* recipe, const std::string& result,
                                       RobPlayersDialog* list) {
  RobResultDialog* dialog = load(result, list);
  if (!dialog) return nullptr;
  if (recipe) {
    if (dialog->_pieceIconCell) dialog->_pieceIconCell->setContent(recipe);
    if (dialog->_name) setLabelText(dialog->_name, recipe->getLocalizedName());
  } else {
    rob_outcome::drop(dialog->_name);
  }
  return dialog;
}

// The table is built anew on each call and so reflects nodes dropped since. An unknown name and a
// dropped node both give null.
engine::Node* RobResultDialog::member(const std::string& name) const {
  const std::pair<const char*, engine::Node*> members[] = {{"_name", _name},
                                                           {"_leftMenuItem", _leftMenuItem},
                                                           {"_centerMenuItem", _centerMenuItem},
                                                           {"_rightMenuItem", _rightMenuItem},
                                                           {"_winTitle", _texts.winTitle},
                                                           {"_failTitle", _texts.failTitle},
                                                           {"_lossTitle", _texts.lossTitle},
                                                           {"_winDesc", _texts.winDesc},
                                                           {"_failDesc", _texts.failDesc},
                                                           {"_lossDesc", _texts.lossDesc},
                                                           {"_leftLabel", _leftLabel},
                                                           {"_centerLabel", _centerLabel},
                                                           {"_rightLabel", _rightLabel}};
  for (const auto& [key, node] : members)
    if (name == key) return node;
  return nullptr;
}

void RobResultDialog::leftMenuItemClicked(engine::Node*) {
  // Holds a reference through the call, so that the dialog still exists for completeAndRemove even
  // if robAgain leads to its release.
  engine::Retained<engine::Node> keep(this);
  if (_list) _list->robAgain();
  completeAndRemove(this);
}

void RobResultDialog::backClicked(engine::Node*) { completeAndRemove(this); }

void RobResultDialog::centerMenuItemClicked(engine::Node*) { completeAndRemove(this); }

void RobResultDialog::rightMenuItemClicked(engine::Node*) { completeAndRemove(this); }

engine::ActionBinder::TapHandler RobResultDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names meant for another target get an empty handler. The handlers capture the bare pointer, so
  // they must not run after the dialog is gone.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "leftMenuItemClicked") return [this](engine::Node* sender) { leftMenuItemClicked(sender); };
  if (name == "centerMenuItemClicked") return [this](engine::Node* sender) { centerMenuItemClicked(sender); };
  if (name == "rightMenuItemClicked") return [this](engine::Node* sender) { rightMenuItemClicked(sender); };
  return {};
}

bool RobResultDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
