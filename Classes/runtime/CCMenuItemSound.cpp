#include "runtime/CCMenuItemSound.h"

#include "runtime/SoundEffect.h"

CCMenuItemSound* CCMenuItemSound::create() { return engine::makeAutoreleased<CCMenuItemSound>(); }

bool CCMenuItemSound::bindCustom(engine::RefCounted* target, const std::string& name,
                                 const engine::CustomValue& value) {
  return takeSoundProperty(this, target, name, value, _sound);
}

void CCMenuItemSound::selected() {
  ImageTapItem::selected();
  setScale(_baseScale * kPressedScale);
}

void CCMenuItemSound::unselected() {
  ImageTapItem::unselected();
  setScale(_baseScale);
}

void CCMenuItemSound::activate() {
  // Decided before the action runs: it may close the screen that is its target.
  bool sounds = isEnabled() && target() && hasHandler();
  engine::Retained<engine::Node> keep(this);  // the action may remove the item
  ImageTapItem::activate();
  if (sounds) playLayoutSound(_sound);
}
