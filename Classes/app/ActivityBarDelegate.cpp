/*
 * Feeds a cell list with activity buttons and turns touches on its cells into notifications.
 * updateItemsFrom filters the things into _shown, and the list callbacks read their count and rows
 * from there. The type of a thing travels as the tag of its button: cellAt sets it and touched
 * posts it. initThings has to run before updateItems finds anything in the manager's list.
 */
#include "app/ActivityBarDelegate.h"

#include "base/GameNames.h"
#include "engine/services/Notifier.h"
#include "engine/ui/Frames.h"
#include "engine/ui/ListCell.h"
#include "shop/ActivityButton.h"
#include "shop/Thing.h"

void ActivityBarDelegate::initThings() {
  _things.init();
  engine::Frames& frames = engine::Frames::shared();
  // Both images of a button are held, since a press swaps one for the other; a name without a
  // frame is skipped.
  for (Thing* thing : _things.things())
    for (const std::string* name : {&thing->normalImage(), &thing->highlightedImage()})
      if (engine::SpriteFrame* frame = frames.frame(*name)) _frames.emplace_back(frame);
}

bool ActivityBarDelegate::updateItemsFrom(const std::vector<Thing*>& things) {
  std::deque<Thing*> shown;
  for (Thing* thing : things)
    if (thing && thing->isShown()) shown.push_back(thing);
  // The deques compare pointers in order. A reordering counts as a change, but a thing that stays
  // shown while its contents change does not, and posts no reload.
  if (shown == _shown) return false;
  _shown = std::move(shown);
  // Posted after _shown is replaced, so that a list reloading in answer counts and builds the new
  // rows.
  engine::Notifier::shared().post(notification::kTriggerActivityBarReload);
  return true;
}

int ActivityBarDelegate::cellCount(engine::CellList*) { return static_cast<int>(_shown.size()); }

engine::Size ActivityBarDelegate::cellSize(engine::CellList*) {
  // One button is read for its size and kept for the life of the process.
  static ActivityButton* sample = [] {
    ActivityButton* button = ActivityButton::make();
    // The static pointer needs a reference of its own to outlive this call. A null result is kept
    // as well: make is not tried again and the size stays zero.
    if (button) button->retain();
    return button;
  }();
  return sample ? sample->contentSize() : engine::Size::Zero;
}

engine::ListCell* ActivityBarDelegate::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list ? list->dequeueCell() : nullptr;
  if (!cell) cell = engine::ListCell::create();
  // A reused cell still holds the button of the row it showed before.
  cell->removeAllChildren();
  if (index < 0 || index >= cellCount(list)) return cell;
  Thing* thing = _shown[static_cast<std::size_t>(index)];
  if (ActivityButton* button = ActivityButton::make()) {
    // touched reads this tag back to tell which activity was meant.
    button->setTag(thing->getType());
    button->updateUI(thing);
    cell->addChild(button);
  }
  return cell;
}

ActivityButton* ActivityBarDelegate::buttonOf(engine::ListCell* cell) {
  if (!cell) return nullptr;
  // The first child that is an ActivityButton is taken; a cell left empty by cellAt yields null,
  // and touches on it do nothing.
  for (engine::Node* child : cell->children())
    if (auto* button = dynamic_cast<ActivityButton*>(child)) return button;
  return nullptr;
}

void ActivityBarDelegate::touched(engine::CellList*, engine::ListCell* cell) {
  if (ActivityButton* button = buttonOf(cell))
    engine::Notifier::shared().post(notification::kActivityButtonClicked, engine::BoxedInt::create(button->tag()));
}

void ActivityBarDelegate::highlighted(engine::CellList*, engine::ListCell* cell) {
  if (ActivityButton* button = buttonOf(cell)) button->selected(true);
}

void ActivityBarDelegate::unhighlighted(engine::CellList*, engine::ListCell* cell) {
  if (ActivityButton* button = buttonOf(cell)) button->selected(false);
}
