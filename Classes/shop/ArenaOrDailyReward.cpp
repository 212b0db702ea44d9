/*
 * Shows received rewards in a dialog whose arena and daily kinds differ in layout and rank label.
 * The factories load the layout, store the items and then fill the slots. The stored list is kept
 * whole, because the confirm passes on the items that had no slot as well.
 */
#include "shop/ArenaOrDailyReward.h"

#include "base/LayoutActions.h"
#include "base/LoadCCB.h"
#include "data/GenericItem.h"
#include "engine/ui/Sprite.h"
#include "runtime/DialogClosing.h"
#include "runtime/HeroRarity.h"
#include "shop/DropsQueue.h"

ArenaOrDailyReward::ArenaOrDailyReward() {
  // The daily kind has no rank label.
  _members.add("_rank", &_rank, true);
  static const char* const kSlotNames[kSlots] = {"_item1", "_item2", "_item3", "_item4", "_item5"};
  for (int i = 0; i < kSlots; ++i) _members.add(kSlotNames[i], &_itemSlots[i]);
}

ArenaOrDailyReward* ArenaOrDailyReward::create() { return engine::makeAutoreleased<ArenaOrDailyReward>(); }

ArenaOrDailyReward* ArenaOrDailyReward::make(const std::string& kind) {
  const char* layout = kind == "arena"   ? "CCBPublish/CCB/Rank_BonusTips.ccbi"
                       : kind == "daily" ? "CCBPublish/CCB/Bonus_EveryDayLogin.ccbi"
                                         : nullptr;
  if (!layout) return nullptr;
  return dynamic_cast<ArenaOrDailyReward*>(loadCCB(layout, "ArenaOrDailyReward", ArenaOrDailyRewardLoader::loader()));
}

// The items must be stored before fillSlots(), which reads them from the member. The rank is
// written only if the layout has bound its label.
ArenaOrDailyReward* ArenaOrDailyReward::makeArenaReward(int rank, Items items) {
  ArenaOrDailyReward* dialog = make("arena");
  if (!dialog) return nullptr;
  dialog->_items = std::move(items);
  if (dialog->_rank) dialog->_rank->setText(std::to_string(rank));
  dialog->fillSlots();
  return dialog;
}

ArenaOrDailyReward* ArenaOrDailyReward::makeDailyReward(Items items) {
  ArenaOrDailyReward* dialog = make("daily");
  if (!dialog) return nullptr;
  dialog->_items = std::move(items);
  dialog->fillSlots();
  return dialog;
}

// Pairs slots and items in order. A slot missing from the layout is skipped without using up an
// item, while a null item uses up its slot and leaves it as laid out. With two items the icons of
// slots 3 to 5 are hidden; with seven, the last two appear only in the dialogs after the confirm.
void ArenaOrDailyReward::fillSlots() {
  auto next = _items.begin();
  for (engine::Node* slot : _itemSlots) {
    if (!slot) continue;
    auto* icon = dynamic_cast<engine::Sprite*>(slot->childByTag(1));
    if (next == _items.end()) {
      if (icon) icon->setVisible(false);
      continue;
    }
    const GenericItem* item = next->first;
    ++next;
    if (!item) continue;
    if (icon) {
      if (engine::Texture* texture = item->getIconTexture()) icon->setTexture(texture);
    }
    if (auto* frame = dynamic_cast<HeroRarity*>(slot->childByTag(4))) frame->setRatity(item->getRarity());
  }
}

void ArenaOrDailyReward::confirmClicked(engine::Node*, int) {
  // Comes before the removal: the dialog still has its parent here, and _items still exists.
  showDropsOverBlocker(parent(), _items);
  completeAndRemove(this);
}

// Derived from bindButton(), so a tap and a button event with the same name reach the same
// confirmClicked().
engine::ActionBinder::TapHandler ArenaOrDailyReward::bindTap(engine::RefCounted* target, const std::string& name) {
  return tapHandlerOf(bindButton(target, name));
}

engine::ActionBinder::ButtonHandler ArenaOrDailyReward::bindButton(engine::RefCounted* target,
                                                                   const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "confirmClicked") return {};
  return [this](engine::Node* sender, int events) { confirmClicked(sender, events); };
}

bool ArenaOrDailyReward::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
