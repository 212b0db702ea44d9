#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/ButtonBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/PushButton.h"

// A control button that plays the sound its layout names ("sound") on touch-up-inside. Its loader is the
// engine's own button loader, so its titles are neither localised nor their fonts mapped.
class CCControlSoundButton : public engine::PushButton, public engine::MemberBinder {
 public:
  static CCControlSoundButton* create();

  const std::string& sound() const { return _sound; }

  bool bindCustom(engine::RefCounted* target, const std::string& name, const engine::CustomValue& value) override;
  // Sends, then plays the sound when the events are exactly touch-up-inside.
  void sendEvents(unsigned events) override;

 private:
  std::string _sound;
};

class CCControlSoundButtonLoader
    : public NodeLoader<CCControlSoundButtonLoader, CCControlSoundButton, engine::ButtonBuilder> {};
