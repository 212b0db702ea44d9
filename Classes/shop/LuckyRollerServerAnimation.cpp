/*
 * Loads a one-shot animation layer, plays its timeline and takes the layer off its parent at the
 * end, so the caller only adds it and starts it.
 */
#include "shop/LuckyRollerServerAnimation.h"

#include "base/CallbackHelper.h"
#include "base/LoadCCB.h"
#include "runtime/AnimationUtil.h"

LuckyRollerServerAnimation* LuckyRollerServerAnimation::make() {
  return dynamic_cast<LuckyRollerServerAnimation*>(
      loadCCB(kLayout, "LuckyRollerServerAnimation", LuckyRollerServerAnimationLoader::loader()));
}

LuckyRollerServerAnimation* LuckyRollerServerAnimation::create() {
  return engine::makeAutoreleased<LuckyRollerServerAnimation>();
}

void LuckyRollerServerAnimation::setAnimation() {
  // Held weakly, so the callback does nothing if the layer was destroyed before its timeline
  // ended.
  engine::WeakRef<LuckyRollerServerAnimation> self(this);
  playCCBAnimation(this, "Default Timeline", CallbackHelper::create([self] {
                     if (LuckyRollerServerAnimation* a = self.get()) a->removeFromParent(true);
                   }));
}
