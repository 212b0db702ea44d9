/*
 * Plays the sounds named by layouts and picks that name out of the custom properties a layout
 * offers.
 */
#include "runtime/SoundEffect.h"

#include "engine/services/Audio.h"

void playLayoutSound(const std::string& name) { engine::Audio::shared().playEffect("CCBPublish/Sound/" + name, false); }

bool takeSoundProperty(const engine::RefCounted* self, const engine::RefCounted* target, const std::string& name,
                       const engine::CustomValue& value, std::string& sound) {
  // On a refusal sound keeps its earlier value.
  if (target != self || name != "sound" || value.kind() != engine::CustomValue::Kind::String) return false;
  sound = value.asString();
  return true;
}
