/*
 * Shows a Thing as a button with a separate highlight node. updateUI sets the two button images
 * from it, while a per-frame timer, running between onEnter and onExit, keeps the highlight in
 * step with its current state.
 */
#include "shop/ActivityButton.h"

#include "base/LoadCCB.h"
#include "engine/ui/Sprite.h"
#include "shop/Thing.h"

ActivityButton::ActivityButton() {
  _members.add("_button", &_button);
  _members.add("_highlightNode", &_highlightNode);
}

ActivityButton* ActivityButton::create() { return engine::makeAutoreleased<ActivityButton>(); }

ActivityButton* ActivityButton::make() {
  // Null when the layout fails to load or its root is of another type.
  return dynamic_cast<ActivityButton*>(loadCCB(kLayout, "ActivityButton", ActivityButtonLoader::loader()));
}

void ActivityButton::updateUI(Thing* thing) {
  // Stored before the null check, so passing null stops the per-frame updates; images and
  // highlight stay as they were.
  _thing = thing;
  if (!thing) return;
  highlight(thing->isHighlighted());
  if (!_button) return;
  // If no sprite can be made for a frame name, the button keeps the background it had.
  if (engine::Sprite* normal = engine::Sprite::createWithFrame(thing->normalImage()))
    _button->setBackground(engine::ButtonState::Normal, normal);
  if (engine::Sprite* pressed = engine::Sprite::createWithFrame(thing->highlightedImage()))
    _button->setBackground(engine::ButtonState::Highlighted, pressed);
}

void ActivityButton::selected(bool on) {
  if (_button) _button->setHighlighted(on);
}

void ActivityButton::highlight(bool on) {
  if (_highlightNode) _highlightNode->setVisible(on);
}

void ActivityButton::onEnter() {
  engine::InputLayer::onEnter();
  // The timer is known by this string, and onExit must cancel it under the same one.
  everyFrame("ActivityButton::highlight", [this](float) {
    if (_thing) highlight(_thing->isHighlighted());
  });
}

void ActivityButton::onExit() {
  engine::InputLayer::onExit();
  cancelTimer("ActivityButton::highlight");
}

bool ActivityButton::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
