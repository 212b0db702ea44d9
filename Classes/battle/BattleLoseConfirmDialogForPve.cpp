/*
 * Creates and loads the campaign version of the defeat dialog; kLayout here is this class's own
 * constant, which hides the base's.
 */
#include "battle/BattleLoseConfirmDialogForPve.h"

#include "base/LoadCCB.h"

BattleLoseConfirmDialogForPve* BattleLoseConfirmDialogForPve::create() {
  return engine::makeAutoreleased<BattleLoseConfirmDialogForPve>();
}

BattleLoseConfirmDialogForPve* BattleLoseConfirmDialogForPve::make() {
  return dynamic_cast<BattleLoseConfirmDialogForPve*>(
      loadCCB(kLayout, "BattleLoseConfirmDialogForPve", BattleLoseConfirmDialogForPveLoader::loader()));
}
