/*
 * Holds a line of text with an optional length limit and reports editing to a listener. A touch
 * released inside, or typed text, starts editing; pressReturn or endEditing ends it. Typed
 * characters are reported one by one, while setText changes the text silently.
 */
#include "engine/ui/TextField.h"

#include "engine/input/Touch.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/Utf8.h"

namespace engine {

TextField* TextField::create(const Size& size, Node* background) {
  auto* field = new TextField();
  if (!field->initWithSize(size, background)) {
    delete field;
    return nullptr;
  }
  field->autorelease();
  return field;
}

bool TextField::initWithSize(const Size& size, Node* background) {
  if (!InputLayer::init()) return false;
  setIgnoresAnchorForPosition(false);
  setAnchor(kAnchorCentre);
  setContentSize(size);
  if (background) {
    // The layout's placeholder usually comes straight from its old parent.
    Retained<Node> keep(background);
    // The old parent's reference goes here; keep holds the node until addChild takes it.
    background->removeFromParent(false);
    background->setIgnoresAnchorForPosition(false);
    background->setAnchor(Point::Zero);
    background->setPosition(Point::Zero);
    if (auto* patch = dynamic_cast<NinePatch*>(background))
      patch->setPreferredSize(size);
    else
      background->setContentSize(size);
    addChild(background);
    _background = background;
  }
  setTouchPriority(kDefaultPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void TextField::setText(const std::string& text) {
  // A negative limit means none, and 0 keeps the text empty. The limit counts characters, not
  // bytes: with 3, "añob" becomes "año", which is 4 bytes.
  if (_maxLength < 0) {
    _text = text;
    return;
  }
  _text.clear();
  auto chars = utf8::characters(text);
  for (std::size_t i = 0; i < chars.size() && i < static_cast<std::size_t>(_maxLength); ++i) _text += chars[i];
}

void TextField::beginEditing() {
  if (_editing) return;
  // Set before the listener is told, so a call back into beginEditing returns at once.
  _editing = true;
  if (_listener) _listener->began(this);
}

void TextField::endEditing() {
  if (!_editing) return;
  _editing = false;
  if (_listener) _listener->ended(this);
}

void TextField::typeText(const std::string& text) {
  Retained<Node> keep(this);
  beginEditing();
  for (const auto& ch : utf8::characters(text)) {
    // Checked again for each character, because the listener may change the text in changed();
    // skipping instead of stopping lets later characters fit if it was shortened.
    if (_maxLength >= 0 && utf8::length(_text) >= static_cast<std::size_t>(_maxLength)) continue;
    _text += ch;
    if (_listener) _listener->changed(this, _text);
  }
}

void TextField::pressReturn() {
  if (!_editing) return;
  Retained<Node> keep(this);
  // Told while still editing. If the listener ends editing itself, the call below does nothing, so
  // ended() is not sent twice.
  if (_listener) _listener->returned(this);
  endEditing();
}

bool TextField::onTouchBegan(Touch* touch) { return isVisibleInTree() && containsWorldPoint(this, touch->location()); }

void TextField::onTouchEnded(Touch* touch) {
  if (containsWorldPoint(this, touch->location())) beginEditing();
}

}  // namespace engine
