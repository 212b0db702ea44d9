/*
 * Builds the map screen from its layout, asks the model for the base information once the entering
 * transition has finished, and fills the detail panel from the answer. The constructor registers
 * member names so that the layout loader can store nodes in them; a node absent from the layout
 * stays null, which is why nodes are tested before use. The selected position is a static value:
 * the first answer sets it while it is -1, and bossClicked changes it afterwards. Replies arrive
 * as notifications, observed from the end of the transition until onExit.
 */
#include "modes/boss/DungeonMapScene.h"

#include "base/AssetNames.h"
#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "engine/ui/Textures.h"
#include "modes/ModeHint.h"
#include "modes/boss/DungeonPoint.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

// Gives 0 for a missing node, so the loops over its children simply do not run.
int childrenOf(engine::Node* node) { return node ? static_cast<int>(node->children().size()) : 0; }

}  // namespace

int DungeonMapScene::dungeonPos = -1;

engine::Scene* DungeonMapScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneDungeonMap);
  if (engine::Node* root = loadCCB(kLayout, "DungeonMapScene", DungeonMapSceneBuilderLoader::loader()))
    scene->addChild(root);
  return scene;
}

DungeonMapScene* DungeonMapScene::create() { return engine::makeAutoreleased<DungeonMapScene>(); }

DungeonMapScene::DungeonMapScene() {
  _members.add("_bosses", &_bosses);
  _members.add("_passLabel", &_passLabel);
  _members.add("_name", &_name);
  _members.add("_desc", &_desc);
  _members.add("_weekday", &_weekday);
  _members.add("_time", &_time);
  _members.add("_killers", &_killers);
  _members.add("_enterButton", &_enterButton);
  _members.add("_bossInfoNode", &_bossInfoNode);
  _members.add("_bossIcon", &_bossIcon);
}

// Pushing the fight screen does not destroy the map, so the selection survives a fight. It is
// forgotten only when the map itself goes, and the next map picks a position afresh.
DungeonMapScene::~DungeonMapScene() { dungeonPos = -1; }

bool DungeonMapScene::init() {
  if (!engine::InputLayer::init()) return false;
  // The model must exist before the layout is loaded, because onLayoutLoaded hands it to the
  // points.
  _model = DungeonModel::create(User::Self()->bossWarSceneId);
  return true;
}

void DungeonMapScene::enterUI() {
  // Only the player's level is tested here. The opening day and hours do not keep anyone off the
  // map; they decide the enter button in bossClicked.
  if (DungeonModel::userCanAccessDungeon()) {
    manager()->replaceSceneWithID(kSceneDungeonMap, kTransitionFadeBack);
    return;
  }
  showModeHint(engine::Stage::shared().running(), localizedString("error34"));
}

void DungeonMapScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // Points are found by tags counted from 1, with the number of children as the upper limit.
  // Children that are no DungeonPoint, and tags nobody carries, are skipped.
  for (int tag = 1; tag <= childrenOf(_bosses); ++tag) {
    auto* point = dynamic_cast<DungeonPoint*>(_bosses->childByTag(tag));
    if (!point) continue;
    point->setMap(this, _model.get());
    point->setVisible(false);
  }
  // The panel stays hidden until bossClicked has something to show in it.
  showNode(_bossInfoNode, false);
}

void DungeonMapScene::onEnterTransitionFinished() {
  engine::InputLayer::onEnterTransitionFinished();
  engine::Notifier& notifier = engine::Notifier::shared();
  // Both observers are in place before the request goes out, so its answer finds them. onExit
  // removes them, which keeps a return from the fight screen from registering them twice.
  notifier.observe(this, notification::kBossBaseSynced, [this](engine::RefCounted*) { onSynced(); });
  notifier.observe(this, notification::kBossBaseSyncFailed, [this](engine::RefCounted* payload) {
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    onSyncFailed(text ? text->value() : std::string());
  });
  manager()->showActivityIndicator(this);
  _model->bossBaseSync();
}

void DungeonMapScene::onExit() {
  engine::Notifier::shared().removeAll(this);
  engine::InputLayer::onExit();
}

void DungeonMapScene::onSynced() {
  manager()->hideActivityIndicator();
  // Coming back from a fight keeps the position the player had, for example 3; only a value of -1
  // asks the model to choose. bossClicked runs in both cases, so the panel shows the fresh data.
  if (dungeonPos == -1) dungeonPos = _model->chooseDungeonPos();
  bossClicked(dungeonPos);
}

void DungeonMapScene::onSyncFailed(const std::string& text) {
  manager()->hideActivityIndicator();
  // The callback captures nothing of this scene, so it does not depend on the scene's lifetime.
  manager()->showMessageBox(text, CallbackHelper::create([] { manager()->popScene(kTransitionFadeBack); }), -1);
}

void DungeonMapScene::bossClicked(int pos) {
  dungeonPos = pos;
  showNode(_bossInfoNode, true);
  for (int tag = 1; tag <= childrenOf(_bosses); ++tag)
    if (auto* point = dynamic_cast<DungeonPoint*>(_bosses->childByTag(tag))) point->highlight(tag == pos);
  if (_name) setLabelText(_name, _model->getName(pos));
  if (_desc) setLabelText(_desc, _model->getDesc(pos));
  std::optional<BossWarPrototype> row = _model->getBossProto(pos);
  // Without a table row the name is empty, and the icon keeps the texture it had.
  const std::string icon =
      row ? asset_names::fileName("", row->dungeonIcon, ".png", "BossWarPrototype dungeonIcon") : std::string();
  if (_bossIcon && !icon.empty())
    if (engine::Texture* texture = engine::Textures::shared().add(icon)) _bossIcon->setTexture(texture);
  // The day the position opens.
  if (_weekday) setLabelText(_weekday, row ? DungeonModel::getWeekDayStr(row->starttime) : std::string());
  if (_time) setLabelText(_time, DungeonModel::getDungeonStartTimeStr());
  const std::vector<std::string> killers = _model->getKillerNames(pos);
  // One child of the killer node is its title, not a name label.
  for (int i = 1; i <= childrenOf(_killers) - 1; ++i) {
    engine::Node* label = _killers->childByTag(i);
    if (!label) continue;
    // Label tags count from 1 and the names from 0. With two killers and four children, labels 1
    // and 2 show names 0 and 1, and label 3 is hidden.
    const bool named = static_cast<int>(killers.size()) >= i;
    label->setVisible(named);
    if (named) setLabelText(label, killers[static_cast<std::size_t>(i - 1)]);
  }
  showNode(_passLabel, _model->hasPassed(pos));
  // The button needs an open day and hour, a passed predecessor where one is required, and a
  // position not yet passed itself. A position without a table row counts as closed and locked, so
  // it cannot be entered.
  if (_enterButton) _enterButton->setEnabled(_model->isOpen(pos) && !_model->isLocked(pos) && !_model->hasPassed(pos));
}

void DungeonMapScene::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

void DungeonMapScene::enterClicked(engine::Node*) {
  // Pushed rather than replaced: the map stays below, and its destructor does not reset dungeonPos
  // while the fight is on screen.
  manager()->pushSceneWithID(kSceneDungeonBoss, kTransitionFadeBack);
}

engine::ActionBinder::TapHandler DungeonMapScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names are matched only for this scene as the target; anything else gets an empty handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "enterClicked") return [this](engine::Node* sender) { enterClicked(sender); };
  return {};
}

bool DungeonMapScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
