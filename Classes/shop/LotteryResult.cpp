/*
 * Reveals drawn cards one by one, each with an animation, and collects them in a horizontal strip.
 * make loads the layout, sets up the strip and starts playAnimation, which calls itself again from
 * the end of each animation until no card is left. The strip reads its cells from _cards, while
 * _selected decides which cell is highlighted. A tap on a cell changes _selected and shows that
 * card's detail through setCard.
 */
#include "shop/LotteryResult.h"

#include "base/LoadCCB.h"
#include "data/HeroPrototype.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/ListCell.h"
#include "heroes/equipment/InhibitorCell.h"
#include "runtime/AnimationUtil.h"
#include "runtime/DialogClosing.h"
#include "runtime/HeroRarity.h"
#include "shop/GachaHero.h"
#include "shop/ShopLayout.h"

LotteryResult* LotteryResult::make() {
  // The loader is passed along with the class name so that the layout's root can be built as a
  // LotteryResult; any other root makes the cast give null.
  return dynamic_cast<LotteryResult*>(loadCCB(kLayout, "LotteryResult", LotteryResultBuilderLoader::loader()));
}

LotteryResult* LotteryResult::make(const std::deque<Card>& cards) {
  LotteryResult* result = make();
  if (!result) return nullptr;
  // The table comes first because playAnimation reloads it for the first card at once.
  result->setUpTable();
  result->playAnimation(cards);
  return result;
}

LotteryResult* LotteryResult::create() { return engine::makeAutoreleased<LotteryResult>(); }

LotteryResult::LotteryResult() {
  _members.add("_heroNameLabel", &_heroNameLabel);
  _members.add("_heroTitleLabel", &_heroTitleLabel);
  _members.add("_heroDescLabel", &_heroDescLabel, true);
  _members.add("_heroProfessionLabel", &_heroProfessionLabel);
  _members.add("_heroRarityText", &_heroRarityText, true);
  _members.add("_heroRarityIcon", &_heroRarityIcon, true);
  _members.add("_heroRarityBG", &_heroRarityBG, true);
  _members.add("_heroImage", &_heroImage);
  _members.add("_backButton", &_backButton);
  _members.add("_gachaAgainButton", &_gachaAgainButton);
  _members.add("_backButtonLabel", &_backButtonLabel, true);
  _members.add("_gachaAgainLabel", &_gachaAgainLabel, true);
  _members.add("_hpLabel", &_hpLabel);
  _members.add("_adLabel", &_adLabel);
  _members.add("_apLabel", &_apLabel);
  _members.add("_arLabel", &_arLabel);
  _members.add("_mrLabel", &_mrLabel);
  _members.add("_msLabel", &_msLabel);
  _members.add("_tableViewHolder", &_tableViewHolder);
}

void LotteryResult::setUpTable() {
  _selected = 0;
  // Without the holder there is no strip, but the reveal still runs, since playAnimation checks
  // _table.
  if (!requireNode<engine::Node>(_tableViewHolder)) return;
  _table = engine::CellList::create(this, _tableViewHolder->contentSize());
  _table->setListener(this);
  _table->setDirection(engine::ScrollDirection::Horizontal);
  _table->setAnchor(engine::Point::Zero);
  _table->setPosition(engine::Point::Zero);
  _tableViewHolder->addChild(_table.get());
  _table->reloadData();
}

int LotteryResult::cellCount(engine::CellList*) { return static_cast<int>(_cards.size()); }

engine::Size LotteryResult::cellSize(engine::CellList*) {
  // The size comes from a sample InhibitorCell, so the strip follows that cell's layout instead of
  // a fixed number.
  return shop_layout::measuredOnce<InhibitorCell>([] { return InhibitorCell::make(); });
}

engine::ListCell* LotteryResult::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (cell) {
    // A reused cell still carries the hero of its former index, which must go before the new one
    // is added under the same tag.
    cell->removeAllChildren(true);
  } else {
    cell = engine::ListCell::create();
    // Remembered so that setCard can move the highlight without reloading the strip; reused cells
    // are already in the list.
    _madeCells.emplace_back(cell);
  }
  // An index outside _cards, or a hero cell that cannot be made, yields an empty cell rather than
  // null.
  if (index >= 0 && index < static_cast<int>(_cards.size()))
    if (InhibitorCell* hero = InhibitorCell::make(_cards[index])) {
      hero->setHighlighted(index == _selected);
      cell->addChild(hero, 0, kCellTag);
    }
  return cell;
}

void LotteryResult::touched(engine::CellList*, engine::ListCell* cell) {
  if (!cell || cell->index() < 0 || cell->index() >= static_cast<int>(_cards.size())) return;
  // Set before setCard, which compares each cell's index with _selected to place the highlight.
  _selected = cell->index();
  setCard(_cards[_selected]);
}

void LotteryResult::setCard(const Card& card) {
  gacha_hero::showNameAndTitle(card, _heroNameLabel, _heroTitleLabel);
  gacha_hero::showRarity(card, _heroRarityText);
  gacha_hero::showRarity(card, _heroRarityIcon);
  gacha_hero::showRarity(card, _heroRarityBG);
  gacha_hero::showImage(card, _heroImage);
  if (const HeroPrototype* row = card.getPrototype()) {
    // Shown again explicitly, because an earlier card without a prototype may have hidden it.
    shop_layout::show(_heroProfessionLabel, true);
    if (_heroProfessionLabel) setLabelText(_heroProfessionLabel, row->getProfessionString());
  } else {
    shop_layout::show(_heroProfessionLabel, false);
  }
  const std::pair<engine::Node*, int> values[] = {{_hpLabel, card.hp}, {_adLabel, card.ad}, {_apLabel, card.ap},
                                                  {_arLabel, card.ar}, {_mrLabel, card.mr}, {_msLabel, card.ms}};
  for (const auto& [label, value] : values)
    if (label) setLabelText(label, std::to_string(value));
  // Cells that are gone or hold no InhibitorCell are skipped. With _selected at 2, the cell at
  // index 2 is lit and the others are turned off.
  for (const engine::WeakRef<engine::ListCell>& ref : _madeCells)
    if (engine::ListCell* made = ref.get())
      if (auto* hero = dynamic_cast<InhibitorCell*>(made->childByTag(kCellTag)))
        hero->setHighlighted(made->index() == _selected);
}

// Takes its own copy of the queue, shortened by one card per round. Cards A, B, C turn _cards into
// A, then B A, then C B A; the fourth call finds the queue empty and plays "End". An empty draw
// plays "End" straight away.
void LotteryResult::playAnimation(std::deque<Card> remaining) {
  if (remaining.empty()) {
    playCCBAnimation(this, "End");
    return;
  }
  Card next = remaining.front();
  remaining.pop_front();
  setCard(next);
  // Added at the front, so with _selected still 0 the highlight falls on the card just revealed.
  _cards.push_front(next);
  if (_table) _table->reloadData();
  // A weak reference lets the layer be closed in mid-reveal: the callback then finds null and the
  // chain stops.
  engine::WeakRef<LotteryResult> self(this);
  playCCBAnimation(this, "Default Timeline", CallbackHelper::create([self, remaining] {
                     if (LotteryResult* r = self.get()) r->playAnimation(remaining);
                   }));
}

void LotteryResult::backClicked(engine::Node*) { scheduleOnceAndRelease(_back); }

void LotteryResult::gachaAgainClicked(engine::Node*) { scheduleOnceAndRelease(_again); }

engine::ActionBinder::TapHandler LotteryResult::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "gachaAgainClicked") return [this](engine::Node* sender) { gachaAgainClicked(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler LotteryResult::bindButton(engine::RefCounted* target, const std::string& name) {
  // Each name goes through bindTap, as this class has no dialog base with handlers of its own to
  // fall back on.
  return shop_layout::buttonOf(bindTap(target, name));
}

bool LotteryResult::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
