#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/ImageItemBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ImageTapItem.h"

// An image menu item that grows by 10 % while pressed and plays the sound its layout names ("sound") when fired.
class CCMenuItemSound : public engine::ImageTapItem, public engine::MemberBinder, public engine::LayoutLoaded {
 public:
  static constexpr float kPressedScale = 1.1f;
  static CCMenuItemSound* create();

  const std::string& sound() const { return _sound; }
  float baseScale() const { return _baseScale; }

  bool bindCustom(engine::RefCounted* target, const std::string& name, const engine::CustomValue& value) override;
  // The base scale becomes the scale the layout gave.
  void onLayoutLoaded(engine::Node*, engine::NodeBuilder*) override { _baseScale = scale(); }
  void selected() override;
  void unselected() override;
  // Fires, then plays the sound when enabled with a target and an action.
  void activate() override;

 private:
  std::string _sound;
  float _baseScale = 1;
};

class CCMenuItemSoundBuilderLoader
    : public NodeLoader<CCMenuItemSoundBuilderLoader, CCMenuItemSound, engine::ImageItemBuilder> {};
