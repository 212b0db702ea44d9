/*
 * Builds the fate dialog for a line-up and supplies the static helpers that turn cards into
 * stacked hero blocks. createLayer loads the layout, stores the cards and calls fillFates, which
 * has setFate make the blocks and showList put their container in the scroll view. The running
 * height and block count travel by reference through setFate and stackBlock, so a caller has to
 * start the height at the value it wants to stack from.
 */
#include "heroes/formation/HeroFormationFateMenu.h"

#include "base/LoadCCB.h"
#include "battle/BattleScript.h"
#include "data/DBTableBase.h"
#include "data/FateSystemHelper.h"
#include "data/FateSystemPrototype.h"
#include "data/L10NPrototype.h"
#include "heroes/formation/FateTexts.h"
#include "heroes/formation/HeroFormationFateMenuCell.h"

HeroFormationFateMenu* HeroFormationFateMenu::create() { return engine::makeAutoreleased<HeroFormationFateMenu>(); }

HeroFormationFateMenu::HeroFormationFateMenu() { _members.add("_scrollViewNode", &_scrollViewNode); }

HeroFormationFateMenu* HeroFormationFateMenu::createLayer(const std::vector<Card>& cards, bool activeFromTeam) {
  auto* menu = dynamic_cast<HeroFormationFateMenu*>(
      loadCCB(kLayout, "HeroFormationFateMenu", HeroFormationFateMenuLoader::loader()));
  if (!menu) return nullptr;
  // Hidden before filling, because fillFates can turn the notice on but does not turn it off.
  menu->setWarningLabel(false);
  menu->_cards = cards;
  menu->fillFates(activeFromTeam);
  return menu;
}

engine::Node* HeroFormationFateMenu::setFate(const std::vector<Card>& cards, const std::vector<int>& prototypeIds,
                                             int& height, bool activeFromTeam, bool allSites, bool showHeader,
                                             int& count) {
  engine::Node* container = engine::Node::create();
  count = 0;
  // The two lists are read in parallel by index, and the shorter one ends the loop.
  for (std::size_t i = 0; i < cards.size() && i < prototypeIds.size(); ++i) {
    const Card& card = cards[i];
    const int id = prototypeIds[i];
    const FateSystemPrototype* row = DBTableBase<FateSystemPrototype, int>::findByID(id);
    if (!row || row->fates.empty()) continue;
    // Sites above 6 are left out here, while an unplaced card with fightPos 0 passes. The skipped
    // cards stay in the list that the activation check below receives, so they can still count for
    // the others.
    if (!allSites && card.fightPos > 6) continue;
    std::string title;
    std::string name;
    if (showHeader) {
      int skin = card.getSkinID();
      title = localizedString("skinname" + std::to_string(skin));
      name = localizedString("cardname" + std::to_string(skin));
    }
    // Team mode works out the active fates against the full card list; otherwise the indices come
    // from the card's own fate field.
    std::vector<int> active =
        activeFromTeam ? FateSystemHelper::checkActivationFate(card, cards) : battle_script::fateIndices(card.fate);
    stackBlock(container, title, name, fate_texts::rows(*row, id, active), showHeader, height, count);
  }
  return container;
}

void HeroFormationFateMenu::stackBlock(engine::Node* container, const std::string& title, const std::string& name,
                                       const std::vector<FateParams>& rows, bool showHeader, int& height, int& count) {
  float blockHeight = 0;
  HeroFormationFateMenuCell* block = HeroFormationFateMenuCell::make(title, name, rows, blockHeight, showHeader);
  // A block that failed to load leaves both height and count as they were, so the stack has no
  // gap.
  if (!block) return;
  container->addChild(block);
  ++count;
  // The height grows before the block is placed, because a block lays its rows out downwards from
  // its origin. With blocks of 200 and 150 starting from 0, the first sits at y 200 and the second
  // at 350. The sum is cut to an int, so fractions of a point are dropped.
  height = static_cast<int>(static_cast<float>(height) + blockHeight);
  block->setPosition(0, static_cast<float>(height));
}

void HeroFormationFateMenu::showList(engine::ScrollArea* scroll, engine::Node* container, int height) {
  if (!scroll || !container) return;
  container->setContentSize(engine::Size{kListWidth, static_cast<float>(height)});
  scroll->container()->addChild(container);
  scroll->setContentSize(engine::Size{kListWidth, static_cast<float>(height)});
  scroll->setOffset(scroll->minOffset(), false);
}

engine::Node* HeroFormationFateMenu::warningLabelOf(engine::Node* dialog) { return nodeByTagPath(dialog, {1, 1, 1}); }

void HeroFormationFateMenu::fillFates(bool activeFromTeam) {
  std::vector<int> ids;
  ids.reserve(_cards.size());
  for (const Card& card : _cards) ids.push_back(card.cardId);
  int height = 0;
  int count = 0;
  engine::Node* container = setFate(_cards, ids, height, activeFromTeam, false, true, count);
  // The count is also 0 when cards had fates but none of their blocks could be loaded.
  if (count == 0) setWarningLabel(true);
  showList(_scrollViewNode, container, height);
}

void HeroFormationFateMenu::setWarningLabel(bool shown) {
  if (engine::Node* notice = warningLabelOf(this)) notice->setVisible(shown);
}

void HeroFormationFateMenu::closeClicked(engine::Node*) { removeFromParent(true); }

bool HeroFormationFateMenu::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler HeroFormationFateMenu::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "closeClicked") return {};
  return [this](engine::Node* sender) { closeClicked(sender); };
}
