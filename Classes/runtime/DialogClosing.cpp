/*
 * Ends a dialog or a held callback in one call, using the object before its reference is let go.
 */
#include "runtime/DialogClosing.h"

#include "runtime/DialogLayer.h"

void completeAndRemove(DialogLayer* dialog) {
  engine::Retained<DialogLayer> keep(dialog);  // removal may drop the last other reference
  dialog->onComplete();
  dialog->removeFromParent(true);
}

void scheduleOnceAndRelease(engine::Retained<CallbackHelper>& held) {
  if (!held) return;
  held->scheduleOnce();
  held.reset();
}
