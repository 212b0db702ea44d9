/*
 * Turns touches into control events and keeps a look for each button state. The touch hooks update
 * the highlight first and then pass one event bit to sendEvents, so handlers already see the new
 * state. Text, size and colour getters fall back from the state's own value to normal's, then to a
 * fixed default. Handlers are shared registrations: a dispatch walks a copy of the list while
 * adding and removing change the live one.
 */
#include "engine/ui/PushButton.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/ui/HitTest.h"

namespace engine {

PushButton* PushButton::create() { return makeAutoreleased<PushButton>(); }

PushButton* PushButton::create(const std::string& title, const std::string& font, float size) {
  PushButton* b = create();
  if (!b) return nullptr;
  b->setTitle(ButtonState::Normal, title);
  b->setTitleFont(ButtonState::Normal, font);
  b->setTitleSize(ButtonState::Normal, size);
  return b;
}

bool PushButton::init() {
  if (!InputLayer::init()) return false;
  setIgnoresAnchorForPosition(false);
  setAnchor(kAnchorCentre);
  setContentSize(Size::Zero);
  setTouchPriority(kDefaultPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

ButtonState PushButton::state() const {
  if (!_enabled) return ButtonState::Disabled;
  if (_highlighted) return ButtonState::Highlighted;
  if (_selected) return ButtonState::Selected;
  return ButtonState::Normal;
}

void PushButton::setTitle(ButtonState s, const std::string& title) { look(s).title = title; }

void PushButton::setTitleFont(ButtonState s, const std::string& font) { look(s).font = font; }

void PushButton::setTitleSize(ButtonState s, float size) { look(s).size = size; }

void PushButton::setTitleColor(ButtonState s, const Rgb& colour) { look(s).colour = colour; }

void PushButton::setBackground(ButtonState s, Node* background) {
  look(s).background = background;
  if (s == ButtonState::Normal && background && background->contentSize().hasArea() && _preferredSize == Size::Zero)
    setContentSize(background->contentSize());
}

// A value that was set counts even when empty: with normal "Play" and selected "", the selected
// title is "", not "Play".
template <class T>
T PushButton::pick(ButtonState s, std::optional<T> Look::*field, T fallback) const {
  if (const auto& own = look(s).*field) return *own;
  if (const auto& normal = look(ButtonState::Normal).*field) return *normal;
  return fallback;
}

std::string PushButton::title(ButtonState s) const { return pick<std::string>(s, &Look::title, ""); }

std::string PushButton::titleFont(ButtonState s) const { return pick<std::string>(s, &Look::font, "Helvetica"); }

float PushButton::titleSize(ButtonState s) const { return pick<float>(s, &Look::size, 12); }

Rgb PushButton::titleColor(ButtonState s) const { return pick<Rgb>(s, &Look::colour, Rgb::White); }

Node* PushButton::background(ButtonState s) const {
  // Null means unset here, so a state cannot show no background while normal has one.
  Node* own = look(s).background.get();
  return own ? own : look(ButtonState::Normal).background.get();
}

void PushButton::setPreferredSize(const Size& size) {
  _preferredSize = size;
  setContentSize(size);
}

void PushButton::addHandler(RefCounted* target, Handler fn, unsigned mask) {
  if (!fn || mask == 0) return;
  _handlers.push_back(std::make_shared<Registration>(Registration{HandlerTarget(target), std::move(fn), mask}));
}

void PushButton::removeHandler(RefCounted* target, unsigned mask) {
  for (auto& h : _handlers) {
    if (!h->target.is(target)) continue;
    // A mask of 33 (TouchDown and TouchUpInside) cleared of 32 leaves 1 and the handler stays;
    // clearing 1 as well leaves 0 and drops it. The alive flag is needed besides the erase,
    // because a running sendEvents may still hold the registration in its snapshot.
    h->mask &= ~mask;
    if (h->mask == 0) h->alive = false;
  }
  _handlers.erase(std::remove_if(_handlers.begin(), _handlers.end(), [](const auto& h) { return !h->alive; }),
                  _handlers.end());
}

void PushButton::sendEvents(unsigned events) {
  // A handler may drop the last other reference to the button, so it is held until the loop ends.
  Retained<Node> keep(this);
  auto snapshot = _handlers;
  for (const auto& h : snapshot) {
    // Read through the shared registration, so a removal by an earlier handler takes effect within
    // this dispatch. A handler added meanwhile waits for the next one.
    if (!h->alive || (h->mask & events) == 0 || h->target.gone()) continue;
    h->fn(this, events);
  }
}

bool PushButton::inside(Touch* touch) const { return containsWorldPoint(this, touch->location()); }

bool PushButton::onTouchBegan(Touch* touch) {
  if (!_enabled || !isVisibleInTree() || !inside(touch)) return false;
  _highlighted = true;
  sendEvents(ButtonEvent::TouchDown);
  return true;
}

void PushButton::onTouchMoved(Touch* touch) {
  bool in = inside(touch);
  // The event depends on the old highlight and the new position, so it is chosen before
  // _highlighted changes. Leaving a highlighted button gives DragExit; the next move outside gives
  // DragOutside.
  unsigned event;
  if (in)
    event = _highlighted ? ButtonEvent::DragInside : ButtonEvent::DragEnter;
  else
    event = _highlighted ? ButtonEvent::DragExit : ButtonEvent::DragOutside;
  _highlighted = in;
  sendEvents(event);
}

void PushButton::onTouchEnded(Touch* touch) {
  _highlighted = false;
  sendEvents(inside(touch) ? ButtonEvent::TouchUpInside : ButtonEvent::TouchUpOutside);
}

void PushButton::onTouchCancelled(Touch*) {
  _highlighted = false;
  sendEvents(ButtonEvent::TouchCancel);
}

}  // namespace engine
