/*
 * Switches between the panes of a tabbed screen by tag: tab i belongs to pane i. The loaded layout
 * selects tab 1, later taps arrive through tabClicked(), and both go through selectTab(), which
 * updates the buttons, shows one pane and activates it.
 */
#include "shop/ActivityScene.h"

#include "base/LoadCCB.h"
#include "engine/services/Notifier.h"
#include "engine/ui/TapItem.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "shop/AbstractActivityPane.h"

engine::Scene* ActivityScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  // When the layout cannot be loaded, the scene is returned empty rather than null.
  if (engine::Node* root = loadCCB(kLayout, "ActivityScene", ActivitySceneLoader::loader())) scene->addChild(root);
  return scene;
}

ActivityScene* ActivityScene::create() { return engine::makeAutoreleased<ActivityScene>(); }

ActivityScene::ActivityScene() {
  _members.add("_tabButtons", &_tabButtons);
  _members.add("_panes", &_panes);
}

// Waits for the layout because selectTab() needs the bound _tabButtons and _panes; before that it
// would find neither.
void ActivityScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) { selectTab(1); }

void ActivityScene::onExit() {
  engine::Notifier::shared().removeAll(this);
  InputLayer::onExit();
}

// The child count serves as the highest tag, so tags must run from 1 without gaps: with three
// children tagged 1, 2 and 5, the last is never reached. An n without a match unselects the tabs,
// hides the panes and activates nothing.
void ActivityScene::selectTab(int n) {
  const int tabs = _tabButtons ? static_cast<int>(_tabButtons->children().size()) : 0;
  for (int i = 1; i <= tabs; ++i) {
    auto* item = dynamic_cast<engine::TapItem*>(_tabButtons->childByTag(i));
    if (!item) continue;
    if (i == n)
      item->selected();
    else
      item->unselected();
  }
  const int panes = _panes ? static_cast<int>(_panes->children().size()) : 0;
  AbstractActivityPane* chosen = nullptr;
  for (int i = 1; i <= panes; ++i) {
    engine::Node* pane = _panes->childByTag(i);
    if (!pane) continue;
    pane->setVisible(i == n);
    // A pane of another type is still shown, but has nothing to activate.
    if (i == n) chosen = dynamic_cast<AbstractActivityPane*>(pane);
  }
  // Once, on the chosen pane only: each activation starts that pane's request.
  if (chosen) chosen->activatePane();
}

void ActivityScene::closeClicked(engine::Node*) { GameManager::sharedGameManager()->popScene(kTransitionFadeBack); }

void ActivityScene::tabClicked(engine::Node* sender) {
  // The tapped button's tag is the tab number.
  if (sender) selectTab(sender->tag());
}

engine::ActionBinder::TapHandler ActivityScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "tabClicked") return [this](engine::Node* sender) { tabClicked(sender); };
  return {};
}

bool ActivityScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
