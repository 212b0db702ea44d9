/*
 * Loads the level-up layout, writes the two numbers passed in, then keeps or removes the formation
 * row.
 */
#include "runtime/LevelUpConfirmDialog.h"

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "data/DBTableBase.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"

ConfirmDialog* LevelUpConfirmDialog::create(int level, int control) {
  auto* dialog = dynamic_cast<ConfirmDialog*>(
      loadCCB("CCBPublish/CCB/PlayerLevelUp.ccbi", "ConfirmDialog", ConfirmDialogBuilderLoader::loader()));
  if (!dialog) return nullptr;
  engine::Node* panel = nodeByTagPath(dialog, {1, 1});
  if (!panel) return dialog;
  setLabelText(panel->childByTag(1), itostr(level));
  setLabelText(panel->childByTag(2), itostr(control));
  // Read from the user data, not from the level argument, so the user must already hold the new
  // level.
  int playerLevel = User::Self()->level;
  const RoleExpPrototype* now = DBTableBase<RoleExpPrototype, int>::findByID(playerLevel);
  const RoleExpPrototype* before = DBTableBase<RoleExpPrototype, int>::findByID(playerLevel - 1);
  // A missing row for either level counts as no gain. With 4 before and 5 now the label shows 5;
  // with 5 and 5 both nodes go.
  if (now && before && before->cardnumber < now->cardnumber) {
    setLabelText(panel->childByTag(4), itostr(now->cardnumber));
  } else {
    panel->removeChildByTag(3, true);
    panel->removeChildByTag(4, true);
  }
  return dialog;
}
