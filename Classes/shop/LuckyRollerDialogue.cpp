/*
 * Base of the prize dialogs: it handles the back button, the touches and the filling of prize
 * cells, while a subclass names its cells through tipCells. A touch that begins or moves
 * recomputes which tip is open, and one that ends or is cancelled closes them. fillPrizes decides
 * which cells are visible, and shownCells reads that visibility back, so prizes must be filled
 * before tips can work on them.
 */
#include "shop/LuckyRollerDialogue.h"

#include "engine/scene/Timers.h"
#include "shop/LuckyRollerCell.h"
#include "shop/LuckyRollerScene.h"
#include "shop/ShopLayout.h"

namespace {

constexpr int kRaisedZ = 10;

}  // namespace

// The timer is keyed on the callback and not on the dialog, which is going away. The lambda's own
// Retained copy keeps the callback alive until it has run.
LuckyRollerDialogue::~LuckyRollerDialogue() {
  if (!_completion) return;
  engine::Retained<CallbackHelper> callback = std::move(_completion);
  engine::Timers::shared().once(callback.get(), "complete", 0, [callback](float) { callback->run(); });
}

void LuckyRollerDialogue::onClickBack(engine::Node*) { removeFromParent(true); }

void LuckyRollerDialogue::registerForTouches() {
  setTouchPriority(kTouchPriority);
  // Touches also travel on to other receivers, such as the dialog's buttons.
  setSwallowsTouches(false);
  engine::InputLayer::registerForTouches();
}

void LuckyRollerDialogue::hideTips() {
  for (LuckyRollerCell* cell : tipCells()) shop_layout::show(cell->tip(), false);
}

void LuckyRollerDialogue::showTipAt(engine::Touch* touch) {
  // Closing the tips first makes a tip vanish once the finger slides off its cell.
  hideTips();
  for (LuckyRollerCell* cell : tipCells())
    if (LuckyRollerScene::isNodeContain(cell, touch)) {
      // Lifts the cell above its siblings so that they do not cover its tip.
      cell->setZ(kRaisedZ);
      shop_layout::show(cell->tip(), true);
    }
}

bool LuckyRollerDialogue::onTouchBegan(engine::Touch* touch) {
  showTipAt(touch);
  // Claimed even off the cells, so a finger that slides onto one later still opens its tip.
  return true;
}

void LuckyRollerDialogue::onTouchMoved(engine::Touch* touch) { showTipAt(touch); }

void LuckyRollerDialogue::onTouchEnded(engine::Touch*) { hideTips(); }

void LuckyRollerDialogue::onTouchCancelled(engine::Touch*) { hideTips(); }

int LuckyRollerDialogue::fillPrizes(engine::Node* parent, const std::vector<int>& itemIds,
                                    const std::vector<int>& counts) {
  if (!parent) return static_cast<int>(itemIds.size());
  std::size_t i = 0;
  for (engine::Node* child : parent->children()) {
    auto* cell = dynamic_cast<LuckyRollerCell*>(child);
    // Filling ends at the first child that is not a prize cell, so the cells must come first among
    // the children.
    if (!cell) break;
    bool used = i < itemIds.size();
    cell->setVisible(used);
    if (used) {
      // A prize without a matching count gets 0, which hides its number. With five cells and three
      // prizes, the last two cells are hidden.
      cell->setInfo(itemIds[i], i < counts.size() ? counts[i] : 0);
      cell->setTipDesc(itemIds[i]);
    }
    ++i;
  }
  return static_cast<int>(itemIds.size());
}

std::vector<LuckyRollerCell*> LuckyRollerDialogue::shownCells(engine::Node* parent) {
  std::vector<LuckyRollerCell*> cells;
  // Cells hidden by fillPrizes are left out, so an unused one cannot open a tip.
  if (parent)
    for (engine::Node* child : parent->children())
      if (auto* cell = dynamic_cast<LuckyRollerCell*>(child); cell && cell->isVisible()) cells.push_back(cell);
  return cells;
}

engine::ActionBinder::TapHandler LuckyRollerDialogue::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this) && name == "onClickBack")
    return [this](engine::Node* sender) { onClickBack(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler LuckyRollerDialogue::bindButton(engine::RefCounted* target,
                                                                    const std::string& name) {
  // Buttons reuse the tap lookup, so "onClickBack" works for either kind of control.
  return shop_layout::buttonOf(bindTap(target, name));
}

bool LuckyRollerDialogue::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
