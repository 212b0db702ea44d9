/*
 * Shows one card as a grid cell. init loads the layout and hangs it under the content tag; the
 * setters then look up their part by tag on each call, so no part pointers are stored. fillCell
 * writes what comes from the card, while enabling, highlight and flags are separate calls that it
 * leaves alone.
 */
#include "heroes/growth/HeroLvUpCell.h"

#include <string>

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "data/HeroPrototype.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

HeroLvUpCell* HeroLvUpCell::create() { return engine::makeAutoreleased<HeroLvUpCell>(); }

bool HeroLvUpCell::init() {
  if (!engine::ListCell::init()) return false;
  engine::Node* root = loadCCB(kLayout);
  if (!root) return true;
  addChild(root, 0, kContentTag);
  // The grid takes the touches; the button only shows the cell's state.
  if (auto* button = dynamic_cast<engine::PushButton*>(part(kButton))) button->setTouchEnabled(false);
  return true;
}

// Null without a layout or without the part. A dynamic_cast of null is null too, so callers need
// one test for a missing part and for one of the wrong class.
engine::Node* HeroLvUpCell::part(int tag) const {
  engine::Node* root = content();
  return root ? root->childByTag(tag) : nullptr;
}

void HeroLvUpCell::setPartVisible(int tag, bool on) {
  if (engine::Node* node = part(tag)) node->setVisible(on);
}

// A null texture leaves the present picture in place.
void HeroLvUpCell::setIcon(engine::Texture* texture) {
  auto* icon = dynamic_cast<engine::Sprite*>(part(kIcon));
  if (icon && texture) icon->setTexture(texture);
}

void HeroLvUpCell::setLevel(int level) {
  // Level 0 is shown; only a negative value hides the label and frame.
  setPartVisible(kLevel, level >= 0);
  setPartVisible(kLevelFrame, level >= 0);
  if (level >= 0 && part(kLevel)) setLabelText(part(kLevel), std::to_string(level));
}

void HeroLvUpCell::setEnable(bool enabled) {
  // Button and mask change together, but isEnable reads the button alone and reports false when
  // the layout has none.
  if (auto* button = dynamic_cast<engine::PushButton*>(part(kButton))) button->setEnabled(enabled);
  setPartVisible(kDisabledMask, !enabled);
}

bool HeroLvUpCell::isEnable() const {
  auto* button = dynamic_cast<engine::PushButton*>(part(kButton));
  return button && button->isEnabled();
}

void HeroLvUpCell::setHiglight(bool on) {
  if (auto* button = dynamic_cast<engine::PushButton*>(part(kButton))) button->setHighlighted(on);
}

void HeroLvUpCell::setTargetFlag(bool on) { setPartVisible(kTargetFlag, on); }

bool HeroLvUpCell::hasTargetFlag() const {
  engine::Node* node = part(kTargetFlag);
  return node && node->isVisible();
}

void HeroLvUpCell::setExpFlag(bool on) { setPartVisible(kExpFlag, on); }

bool HeroLvUpCell::hasExpFlag() const {
  engine::Node* node = part(kExpFlag);
  return node && node->isVisible();
}

void HeroLvUpCell::setRarity(int rarity) {
  if (auto* frame = dynamic_cast<HeroRarity*>(part(kRarity))) frame->setRatity(static_cast<ERarity::Enum>(rarity));
}

void HeroLvUpCell::setCtrNodeVisible(bool on) { setPartVisible(kControlNode, on); }

void HeroLvUpCell::setCtrlValue(int control) {
  // The number sits under tag 1 of the control node; tag 1 of the content root is the icon.
  engine::Node* node = part(kControlNode);
  if (node && node->childByTag(1)) setLabelText(node->childByTag(1), std::to_string(control));
}

void HeroLvUpCell::fillCell(const Card& card) {
  setIcon(card.getSmallIconTexture());
  setRarity(card.rarity);
  setLevel(card.isSoul() ? -1 : card.level);
  // The row is looked up for heroes only, and a hero without one shows 0. Visibility is written in
  // both cases, so a cell filled before with another kind of card is corrected.
  const HeroPrototype* row = card.isHero() ? card.getPrototype() : nullptr;
  setCtrNodeVisible(card.isHero());
  if (card.isHero()) setCtrlValue(row ? row->control : 0);
}

engine::Size HeroLvUpCell::cellSize() {
  // The lambda runs on the first call only, and Retained releases the measured tree when it ends.
  // If the layout cannot be loaded, the default size is kept for later calls as well.
  static const engine::Size size = [] {
    engine::Retained<engine::Node> root(loadCCB(kLayout));
    return root ? root->contentSize() : engine::Size{};
  }();
  return size;
}
