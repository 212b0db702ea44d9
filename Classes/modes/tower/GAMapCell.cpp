/*
 * Shows one check point by switching the nodes its layout has bound. The constructor registers the
 * names, bindMember fills the pointers while the layout loads, and the setters skip a node the
 * layout did not supply. A tap goes through bindTap and onClickMapCell to the delegate, which
 * receives the cell itself.
 */
#include "modes/tower/GAMapCell.h"

#include "base/LoadCCB.h"
#include "engine/ui/Frames.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kButtonOn = "Textures/ZoneMap2/Activity_CrusadeButton_01.png";
constexpr const char* kButtonOff = "Textures/ZoneMap2/Activity_CrusadeButton_00.png";

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

GAMapCell* GAMapCell::make() {
  return dynamic_cast<GAMapCell*>(loadCCB(kLayout, "GAMapCell", GAMapCellLoader::loader()));
}

GAMapCell* GAMapCell::create() { return engine::makeAutoreleased<GAMapCell>(); }

GAMapCell::GAMapCell() {
  _members.add("_checkPointNumber", &_checkPointNumber);
  _members.add("_checkPointLock", &_checkPointLock);
  _members.add("_starCell", &_starCell);
  _members.add("_ready", &_ready);
  _members.add("_fx", &_fx);
  _members.add("_button", &_button);
}

void GAMapCell::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The glow stays off until setFXState(true) asks for it.
  if (_fx) _fx->stop();
}

void GAMapCell::setCheckPoint(int number) {
  if (_checkPointNumber) setLabelText(_checkPointNumber, std::to_string(number));
}

void GAMapCell::setLockState(bool visible) { showNode(_checkPointLock, visible); }

void GAMapCell::setReadyState(bool visible) { showNode(_ready, visible); }

void GAMapCell::setStarVisible(bool visible) { showNode(_starCell, visible); }

void GAMapCell::setFXState(bool on) {
  if (!_fx) return;
  if (on)
    _fx->reset();
  else
    _fx->stop();
}

void GAMapCell::setButtonNormalState(bool on) {
  if (!_button) return;
  // Without the frame the button keeps the image it has.
  if (engine::SpriteFrame* frame = engine::Frames::shared().frame(on ? kButtonOn : kButtonOff))
    _button->setNormalImage(engine::Sprite::createWithFrame(frame));
}

void GAMapCell::setDisplayStar(int count) {
  if (!_starCell) return;
  _starCell->setNeedStar(count);
  _starCell->setDisplayStar(count);
}

void GAMapCell::setPlayAnimation(int count) {
  if (!_starCell) return;
  if (count <= 0) {
    _starCell->setDefaultAnim();
    return;
  }
  // The count is set first, because the chain begun at star 1 needs to know where to end.
  _starCell->setNeedStar(count);
  _starCell->setAnimFromTheFirst(1);
}

void GAMapCell::onClickMapCell(engine::Node*) {
  // Without a delegate the tap is dropped.
  if (_click) _click(this);
}

bool GAMapCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // A name meant for another target is refused, so it cannot land in this cell's pointers.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler GAMapCell::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "onClickMapCell") return {};
  return [this](engine::Node* sender) { onClickMapCell(sender); };
}
