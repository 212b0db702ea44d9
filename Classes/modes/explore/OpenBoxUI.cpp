/*
 * Plays a treasure box's timeline once and takes the dialog down from the callback at its end.
 */
#include "modes/explore/OpenBoxUI.h"

#include "base/LoadCCB.h"
#include "runtime/AnimationUtil.h"

OpenBoxUI* OpenBoxUI::create() { return engine::makeAutoreleased<OpenBoxUI>(); }

OpenBoxUI* OpenBoxUI::make(const char* layout) {
  return dynamic_cast<OpenBoxUI*>(loadCCB(layout, "OpenBoxUI", OpenBoxUIBuilderLoader::loader()));
}

void OpenBoxUI::show(float) {
  display();
  // The callback holds this reference, so the box stays alive through its own removal.
  engine::Retained<OpenBoxUI> self(this);
  playCCBAnimation(this, "Default Timeline", CallbackHelper::create([self] {
                     self->onComplete();
                     self->removeFromParent(true);
                   }));
}
