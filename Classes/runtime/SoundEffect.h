#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/layout/CustomValue.h"

// Plays "CCBPublish/Sound/" + name as a sound effect, not looped: the sounds that layouts give their buttons.
void playLayoutSound(const std::string& name);
// Takes the "sound" custom property offered to self: true, with sound set, when target is self and the value a
// string (a wrong type counts as absent).
bool takeSoundProperty(const engine::RefCounted* self, const engine::RefCounted* target, const std::string& name,
                       const engine::CustomValue& value, std::string& sound);
