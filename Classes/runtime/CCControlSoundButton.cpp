/*
 * Takes the sound name from the layout's custom property and plays it after the button's own
 * actions have run.
 */
#include "runtime/CCControlSoundButton.h"

#include "runtime/SoundEffect.h"

CCControlSoundButton* CCControlSoundButton::create() { return engine::makeAutoreleased<CCControlSoundButton>(); }

bool CCControlSoundButton::bindCustom(engine::RefCounted* target, const std::string& name,
                                      const engine::CustomValue& value) {
  return takeSoundProperty(this, target, name, value, _sound);
}

void CCControlSoundButton::sendEvents(unsigned events) {
  engine::Retained<engine::Node> keep(this);  // an action may remove the button
  PushButton::sendEvents(events);
  // An equality test, so a combination of event bits plays nothing.
  if (events == engine::ButtonEvent::TouchUpInside) playLayoutSound(_sound);
}
