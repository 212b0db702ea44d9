/*
 * Lists the fates of the player's own cards during a battle, using the fate dialog's layout with
 * this class as its root. Once the layout is loaded, onLayoutLoaded reads the card ids, skin ids
 * and fate texts from BattleScene, setFate stacks one block per card, and the result goes into the
 * bound scroll view. The lists are read only at that moment, so later changes to them do not show.
 */
#include "battle/GABattleFateLayer.h"

#include "base/LoadCCB.h"
#include "battle/BattleScene.h"
#include "battle/BattleScript.h"
#include "data/DBTableBase.h"
#include "data/FateSystemPrototype.h"
#include "data/L10NPrototype.h"
#include "heroes/formation/FateTexts.h"
#include "heroes/formation/HeroFormationFateMenu.h"

GABattleFateLayer* GABattleFateLayer::create() { return engine::makeAutoreleased<GABattleFateLayer>(); }

GABattleFateLayer::GABattleFateLayer() { _members.add("_scrollViewNode", &_scrollViewNode); }

GABattleFateLayer* GABattleFateLayer::make() {
  // The layout's root is written as the fate list dialog.
  return dynamic_cast<GABattleFateLayer*>(
      loadCCB(HeroFormationFateMenu::kLayout, "HeroFormationFateMenu", GABattleFateLayerLoader::loader()));
}

engine::Node* GABattleFateLayer::setFate(const std::vector<int>& heroIds, const std::vector<int>& skinIds,
                                         const std::vector<std::string>& fateLists, int& height, int& count) {
  engine::Node* container = engine::Node::create();
  // Only count is reset here; height goes on to stackBlock as it came, so the caller must start it
  // at 0.
  count = 0;
  // The three lists run in parallel and the shortest ends the loop: 6 ids, 6 skins and 5 texts
  // give 5 rounds.
  for (std::size_t i = 0; i < heroIds.size() && i < skinIds.size() && i < fateLists.size(); ++i) {
    const int id = heroIds[i];
    const FateSystemPrototype* row = DBTableBase<FateSystemPrototype, int>::findByID(id);
    // A card without a fate row gets no block.
    if (!row || row->fates.empty()) continue;
    const std::string skin = std::to_string(skinIds[i]);
    HeroFormationFateMenu::stackBlock(container, localizedString("skinname" + skin), localizedString("cardname" + skin),
                                      fate_texts::rows(*row, id, battle_script::fateIndices(fateLists[i])), true,
                                      height, count);
  }
  return container;
}

void GABattleFateLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  int height = 0;
  int count = 0;
  engine::Node* container =
      setFate(BattleScene::userCardIds(), BattleScene::userSkinIds(), BattleScene::userFates(), height, count);
  HeroFormationFateMenu::showList(_scrollViewNode, container, height);
  // With no card listed, count is still 0 and the notice shows in place of a list.
  if (engine::Node* notice = HeroFormationFateMenu::warningLabelOf(this)) notice->setVisible(count == 0);
}

void GABattleFateLayer::closeClicked(engine::Node*) { removeFromParent(true); }

bool GABattleFateLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler GABattleFateLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  // An empty handler tells the binder that this name is not handled here.
  if (target != static_cast<engine::RefCounted*>(this) || name != "closeClicked") return {};
  // Captures a bare pointer without retaining the layer, so the handler must not outlive it.
  return [this](engine::Node* sender) { closeClicked(sender); };
}
