/*
 * Maps the tap selectors of the defeat dialog to scenes and leaves all other taps to
 * ConfirmDialog.
 */
#include "battle/BattleLoseConfirmDialog.h"

#include "base/LoadCCB.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

BattleLoseConfirmDialog* BattleLoseConfirmDialog::create() {
  return engine::makeAutoreleased<BattleLoseConfirmDialog>();
}

BattleLoseConfirmDialog* BattleLoseConfirmDialog::make() {
  return dynamic_cast<BattleLoseConfirmDialog*>(
      loadCCB(kLayout, "BattleLoseConfirmDialog", BattleLoseConfirmDialogLoader::loader()));
}

int BattleLoseConfirmDialog::shortcutScene(const std::string& selector) {
  if (selector == "inhibitorClicked") return kSceneInhibitor;
  if (selector == "storeClicked") return kSceneStore;
  if (selector == "equipClicked") return kSceneEquipMain;
  if (selector == "lotteryClicked") return kSceneLottery;
  return -1;
}

engine::ActionBinder::TapHandler BattleLoseConfirmDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  const int scene = shortcutScene(name);
  // The -1 for an unknown name is what sends confirm and cancel to the base class, so a shortcut's
  // scene id must not be negative.
  if (target != static_cast<engine::RefCounted*>(this) || scene < 0) return ConfirmDialog::bindTap(target, name);
  // Captures the scene id alone, so the handler does not need the dialog to be alive.
  return [scene](engine::Node*) { GameManager::sharedGameManager()->replaceSceneWithID(scene, kTransitionFadeBack); };
}
