/*
 * Shows the first-purchase offers in cells that the layout already holds. init copies the offers
 * into a map by type, and each entry to the screen fills the cells by looking up their tags there.
 * The taps only change scenes: one pops this screen, the other pushes the recharge screen.
 */
#include "shop/FirstPayX3Scene.h"

#include "base/LoadCCB.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "shop/PayItem.h"

engine::Scene* FirstPayX3Scene::scene() {
  engine::Scene* scene = engine::Scene::create();
  // A layout that fails to load leaves the scene empty, but the scene is still returned.
  if (engine::Node* root = loadCCB(kLayout, "FirstPayX3Scene", FirstPayX3SceneLoader::loader())) scene->addChild(root);
  return scene;
}

FirstPayX3Scene* FirstPayX3Scene::create() { return engine::makeAutoreleased<FirstPayX3Scene>(); }

FirstPayX3Scene::FirstPayX3Scene() { _members.add("_payCells", &_payCells); }

bool FirstPayX3Scene::init() {
  if (!InputLayer::init()) return false;
  // A type without a table row gets no entry in the map.
  for (int type : kOfferTypes)
    if (const PayPrototype* row = PayPrototype::findByType(type)) _offers[type] = *row;
  return true;
}

void FirstPayX3Scene::onEnter() {
  InputLayer::onEnter();
  if (!_payCells) return;
  for (engine::Node* child : _payCells->children()) {
    auto* cell = dynamic_cast<PayItem*>(child);
    if (!cell) continue;
    // A cell tagged 202 gets the offer of type 202, while a tag such as 205 finds nothing and gets
    // a default row. Using find keeps the lookup from adding entries.
    auto offer = _offers.find(cell->tag());
    cell->updateUI(offer != _offers.end() ? offer->second : PayPrototype());
  }
}

void FirstPayX3Scene::closeClicked(engine::Node*) { GameManager::sharedGameManager()->popScene(kTransitionFadeBack); }

void FirstPayX3Scene::payClicked(engine::Node*) {
  GameManager::sharedGameManager()->pushSceneWithID(kScenePay, kTransitionFadeBack);
}

engine::ActionBinder::TapHandler FirstPayX3Scene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "payClicked") return [this](engine::Node* sender) { payClicked(sender); };
  return {};
}

bool FirstPayX3Scene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
