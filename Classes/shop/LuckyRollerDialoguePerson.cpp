/*
 * Shows a single prize in a dialog whose back button, touches and completion callback come from
 * the base class; setInfo needs the cell bound by the layout and does nothing without it.
 */
#include "shop/LuckyRollerDialoguePerson.h"

#include "base/LoadCCB.h"
#include "shop/LuckyRollerCell.h"

LuckyRollerDialoguePerson* LuckyRollerDialoguePerson::make() {
  return dynamic_cast<LuckyRollerDialoguePerson*>(
      loadCCB(kLayout, "LuckyRollerDialoguePerson", LuckyRollerDialoguePersonLoader::loader()));
}

LuckyRollerDialoguePerson* LuckyRollerDialoguePerson::create() {
  return engine::makeAutoreleased<LuckyRollerDialoguePerson>();
}

LuckyRollerDialoguePerson::LuckyRollerDialoguePerson() { _members.add("_cell", &_cell); }

void LuckyRollerDialoguePerson::setInfo(const int& itemId, const int& count) {
  if (!_cell) return;
  _cell->setInfo(itemId, count);
  _cell->setTipDesc(itemId);
}

// An unbound cell gives an empty list, so the base class's touch code never meets a null cell.
std::vector<LuckyRollerCell*> LuckyRollerDialoguePerson::tipCells() const {
  return _cell ? std::vector<LuckyRollerCell*>{_cell} : std::vector<LuckyRollerCell*>{};
}
