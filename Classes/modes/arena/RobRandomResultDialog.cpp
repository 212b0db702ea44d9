/*
 * Fills the random plunder's result dialog for one outcome and closes it on its button. The
 * constructor registers the members, loading binds them, and make then trims the layout: without a
 * piece the panel goes, and in either case only the texts of the given result stay.
 */
#include "modes/arena/RobRandomResultDialog.h"

#include "base/LoadCCB.h"
#include "data/PiecePrototype.h"
#include "runtime/DialogClosing.h"
#include "runtime/PieceIconCell.h"

RobRandomResultDialog* RobRandomResultDialog::create() { return engine::makeAutoreleased<RobRandomResultDialog>(); }

RobRandomResultDialog::RobRandomResultDialog() {
  _members.add("_name", &_name);
  _texts.addTo(_members);
  _members.add("_pieceIconCell", &_pieceIconCell);
}

RobRandomResultDialog* RobRandomResultDialog::make(const PiecePrototype* piece, const std::string& result) {
  auto* dialog = dynamic_cast<RobRandomResultDialog*>(
      loadCCB(kLayout, "RobRandomResultDialog", RobRandomResultDialogLoader::loader()));
  if (!dialog) return nullptr;
  if (piece) {
    if (dialog->_pieceIconCell) dialog->_pieceIconCell->setContent(piece);
    if (dialog->_name) setLabelText(dialog->_name, piece->getLocalizedName());
  } else if (dialog->_name) {
    // The piece panel goes, with the pieces' icon and name in it.
    engine::Node* panel = dialog->_name->parent();
    // If the name sits directly on the dialog, its parent is the dialog itself and must not be
    // removed.
    if (panel && panel != dialog) {
      // The icon lies in the panel, so its pointer is cleared before the node goes.
      dialog->_pieceIconCell = nullptr;
      panel->removeFromParent(true);
    }
    // hasPiecePanel reads this member, so it turns false even when no panel was removed.
    dialog->_name = nullptr;
  }
  dialog->_texts.keepOnly(result);
  return dialog;
}

void RobRandomResultDialog::centerMenuItemClicked(engine::Node*) { completeAndRemove(this); }

engine::ActionBinder::TapHandler RobRandomResultDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "centerMenuItemClicked") return [this](engine::Node* sender) { centerMenuItemClicked(sender); };
  return {};
}

bool RobRandomResultDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
