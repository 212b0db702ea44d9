/*
 * Drives one tier button of a layout: the owner switches the claimed mark, the button and the
 * particle effect separately, and a tap passes the cell itself to the click callback. The three
 * parts are bound by name while the layout loads, and setters and getters alike tolerate a part
 * that was not bound.
 */
#include "social/FBInviteFriendsButtonCell.h"

#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/TapItem.h"

FBInviteFriendsButtonCell* FBInviteFriendsButtonCell::create() {
  return engine::makeAutoreleased<FBInviteFriendsButtonCell>();
}

FBInviteFriendsButtonCell::FBInviteFriendsButtonCell() {
  _members.add("_selectSprite", &_selectSprite);
  _members.add("_fx", &_fx);
  _members.add("_button", &_button);
}

// The effect starts stopped; the owner turns it on with setFX(true) once it knows the tier is
// ready.
void FBInviteFriendsButtonCell::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) { setFX(false); }

void FBInviteFriendsButtonCell::setHasGetSprite(bool shown) {
  if (_selectSprite) _selectSprite->setVisible(shown);
}

void FBInviteFriendsButtonCell::setButton(bool enabled) {
  if (_button) _button->setEnabled(enabled);
}

void FBInviteFriendsButtonCell::setFX(bool running) {
  if (!_fx) return;
  if (running)
    _fx->reset();
  else
    _fx->stop();
}

// A part that was not bound reads as off here and in the two getters below.
bool FBInviteFriendsButtonCell::isButtonEnabled() const { return _button && _button->isEnabled(); }

bool FBInviteFriendsButtonCell::isClaimedShown() const { return _selectSprite && _selectSprite->isVisible(); }

bool FBInviteFriendsButtonCell::isFXRunning() const { return _fx && _fx->isActive(); }

void FBInviteFriendsButtonCell::onClicked(engine::Node*) {
  if (_click) _click(this);
}

// Answers just for taps aimed at this cell under the name "onClicked"; anything else gets an empty
// handler.
engine::ActionBinder::TapHandler FBInviteFriendsButtonCell::bindTap(engine::RefCounted* target,
                                                                    const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "onClicked") return {};
  return [this](engine::Node* sender) { onClicked(sender); };
}

bool FBInviteFriendsButtonCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
