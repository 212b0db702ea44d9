/*
 * Runs the boss fight screen around one DungeonModel. init creates the model, onLayoutLoaded hands
 * it to the two tables and the boss points, and onEnter starts observing and asks for the fight
 * info. A won request for a fight leads to enterBattle, which configures BattleScene and pushes
 * it; when the battle completes, OnBattleEnd pops it and queues the result dialogs. A replay goes
 * through enterBattle again with the same stored result. init has to come first, because the later
 * steps use the model without a null check.
 */
#include "modes/boss/DungeonBossScene.h"

#include <cmath>

#include "base/AssetNames.h"
#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "battle/BattleScene.h"
#include "battle/BattleScore.h"
#include "data/L10NPrototype.h"
#include "data/PvEServerResponse.h"
#include "data/RobPlayer.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "heroes/formation/HeroFormationLayer.h"
#include "modes/ModeHint.h"
#include "modes/boss/DungeonBattlePoint.h"
#include "modes/boss/DungeonBossEncourage.h"
#include "modes/boss/DungeonMapScene.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameManager.h"
#include "runtime/LevelUpConfirmDialog.h"
#include "runtime/SceneIds.h"
#include "runtime/SequentialUIPlayer.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

// Selects or unselects a tab button, doing nothing when the layout lacks it.
void selectItem(engine::TapItem* item, bool on) {
  if (item) on ? item->selected() : item->unselected();
}

}  // namespace

engine::Scene* DungeonBossScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneDungeonBoss);
  if (engine::Node* root = loadCCB(kLayout, "DungeonBossScene", DungeonBossSceneBuilderLoader::loader()))
    scene->addChild(root);
  return scene;
}

DungeonBossScene* DungeonBossScene::create() { return engine::makeAutoreleased<DungeonBossScene>(); }

DungeonBossScene::DungeonBossScene() {
  _members.add("_bosses", &_bosses);
  _members.add("_infoTableHolder", &_infoTableHolder);
  _members.add("_rankTableHolder", &_rankTableHolder);
  _members.add("_infoButton", &_infoButton);
  _members.add("_rankButton", &_rankButton);
  _members.add("_rankHeaderFooter", &_rankHeaderFooter);
  _members.add("_myDamagePoint", &_myDamagePoint);
  _members.add("_myRank", &_myRank);
  _members.add("_cooldown", &_cooldown);
  _members.add("_cooldownSeconds", &_cooldownSeconds);
  _members.add("_successLabel", &_successLabel);
  _members.add("_encourageNum", &_encourageNum);
}

bool DungeonBossScene::init() {
  if (!engine::InputLayer::init()) return false;
  _model = DungeonModel::create(User::Self()->bossWarSceneId);
  // The position is read from DungeonMapScene again in onLayoutLoaded and battleLayout, so it must
  // not change while this screen is in use, or the model, the bosses and the battle layout would
  // disagree.
  _model->pos = DungeonMapScene::dungeonPos;
  _model->subscribeBossFightInfo();
  return true;
}

void DungeonBossScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // Opens on the info tab by the same path as a tap; the handler ignores its sender, so null will
  // do.
  infoClicked(nullptr);
  showNode(_cooldown, false);
  // Each table takes its size from its holder. One that cannot be made stays null, and the reloads
  // in onEnter allow for that.
  if (_infoTableHolder && (_infoTable = _infoPane.createTable(_model.get(), _infoTableHolder->contentSize())))
    _infoTableHolder->addChild(_infoTable.get());
  if (_rankTableHolder && (_rankTable = _rankPane.createTable(_model.get(), _rankTableHolder->contentSize())))
    _rankTableHolder->addChild(_rankTable.get());
  std::optional<BossWarPrototype> row = _model->getBossProto(DungeonMapScene::dungeonPos);
  const int points = _bosses ? static_cast<int>(_bosses->children().size()) : 0;
  // Slots are tags counted from 1. The loop stops at kBossSlots or at the number of children,
  // whichever is smaller.
  for (int slot = 1; slot <= kBossSlots && slot <= points; ++slot) {
    auto* point = dynamic_cast<DungeonBattlePoint*>(_bosses->childByTag(slot));
    if (!point) continue;
    point->setHost(this, _model.get());
    // A position the tables lack shows no boss.
    const std::size_t k = static_cast<std::size_t>(slot - 1);
    // With two ids in the row, slots 1 and 2 get them and slot 3 gets 0, which hides it.
    point->setBoss(row && k < row->bossIds.size() ? row->bossIds[k] : 0);
  }
}

void DungeonBossScene::onEnter() {
  engine::InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  // The tables draw from the model, so they are reloaded along with the labels once new info is
  // there.
  notifier.observe(this, notification::kBossFightInfoGot, [this](engine::RefCounted*) {
    if (_infoTable) _infoTable->reloadData();
    if (_rankTable) _rankTable->reloadData();
    updateUI();
  });
  notifier.observe(this, notification::kBossFightInfoGotFailed, [this](engine::RefCounted* p) { showError(p); });
  notifier.observe(this, notification::kBossFightFailed, [this](engine::RefCounted* p) { showError(p); });
  notifier.observe(this, notification::kBossFightGot, [this](engine::RefCounted*) {
    enterBattle(false);
    updateUI();
  });
  notifier.observe(this, notification::kFightCdUpdate, [this](engine::RefCounted*) { updateUI(); });
  notifier.observe(this, notification::kEncouraged, [this](engine::RefCounted*) { updateUI(); });
  // Asked last, so that the observers are in place however soon the answer comes.
  _model->bossFightInfo();
}

void DungeonBossScene::onExit() {
  // The observers hold a plain this and must not outlast the screen's time on stage.
  engine::Notifier::shared().removeAll(this);
  engine::InputLayer::onExit();
}

void DungeonBossScene::showError(engine::RefCounted* payload) {
  // A payload that is absent or not a string still brings up the box, with empty text.
  auto* text = dynamic_cast<engine::BoxedString*>(payload);
  manager()->showMessageBox(text ? text->value() : std::string(), nullptr, -1);
}

void DungeonBossScene::updateUI() {
  updateCD();
  updateUserScore();
  showNode(_successLabel, _model->dungeonFinished());
  if (_encourageNum) setLabelText(_encourageNum, std::to_string(_model->getDamageBonusPercent()) + "%");
}

void DungeonBossScene::updateCD() {
  showNode(_cooldown, _model->inFightCD());
  // Rounded up, so a started second counts in full: 4.2 shows 5, and 0.3 shows 1 instead of 0.
  if (_cooldownSeconds) setLabelText(_cooldownSeconds, std::to_string(static_cast<int>(std::ceil(_model->fightCD))));
}

void DungeonBossScene::updateUserScore() {
  // Ranks start at 1; a rank of 0 or less means there is no standing to show, and both labels are
  // hidden.
  const bool ranked = _model->userScore.rank > 0;
  showNode(_myDamagePoint, ranked);
  showNode(_myRank, ranked);
  if (_myDamagePoint) setLabelText(_myDamagePoint, std::to_string(_model->userScore.score));
  if (_myRank) setLabelText(_myRank, std::to_string(_model->userScore.rank));
}

// Gives the layout name for the current position's battle, or an empty string when the tables have
// no row for it or the name fails isPlain.
std::string DungeonBossScene::battleLayout() const {
  std::optional<BossWarPrototype> row = _model->getBossProto(DungeonMapScene::dungeonPos);
  if (!row) return std::string();
  return asset_names::isPlain(row->battlescene) ? row->battlescene : std::string();
}

// Plays the fight result held by the model. It sends no request, which is why a replay can call it
// again.
void DungeonBossScene::enterBattle(bool replaying) {
  const Json::Value& result = _model->fightResult;
  // Looking up a key in a JSON value that is neither an object nor null throws, so a result of
  // another kind is replaced by null here; the reason below is guarded in the same way.
  const Json::Value& script = result.isObject() ? result["fightMsg"] : Json::Value::nullSingleton();
  // BattleScene is configured through static setters, so all of them are called before the push
  // and overwrite what an earlier battle left.
  BattleScene::setSceneCCB(battleLayout());
  BattleScene::setReason(script.isObject() && script["reason"].isInt() ? script["reason"].asInt() : 0);
  BattleScene::setBattleRuntimeData(script);
  // The callback may run after this screen is gone; the weak reference then makes it do nothing.
  engine::WeakRef<DungeonBossScene> self(this);
  BattleScene::setCompletedCallBack(CallbackHelper::create([self] {
    if (DungeonBossScene* screen = self.get()) screen->OnBattleEnd(BattleScene::isWin());
  }));
  BattleScene::setReplaying(replaying);
  manager()->pushSceneWithID(kSceneBattle, kTransitionFade);
}

// The outcome passed in is not used: what follows depends on the stored result alone.
void DungeonBossScene::OnBattleEnd(bool) {
  // The battle leaves the stack first, so that the dialogs come up over this screen.
  manager()->popScene(kTransitionFade);
  // The dialogs are hosted by this layer's parent, and with no parent there is nowhere to show
  // them.
  engine::Node* host = parent();
  if (!host) return;
  engine::WeakRef<DungeonBossScene> self(this);
  // The callback given here refreshes the screen through a weak reference, as the dialogs may stay
  // open longer than the screen lives.
  auto* player = new SequentialUIPlayer(host, CallbackHelper::create([self] {
                                          if (DungeonBossScene* screen = self.get()) screen->updateUI();
                                        }));
  const Json::Value& result = _model->fightResult;
  PvEServerResponse reply(result);
  // The replay drops what is still queued and plays the same script again, ending in the same dialogs.
  CallbackHelper* replay = CallbackHelper::create([self, player] {
    SequentialUIPlayer::abort(player);
    if (DungeonBossScene* screen = self.get()) screen->enterBattle(true);
  });
  // The queue order is fixed by the calls below: the score first, then a level-up, then the drops.
  // The score dialog is the one given the replay callback.
  if (BattleScore* score = BattleScore::make(1, reply, -1, replay, RobPlayer(Json::Value()))) player->add(score);
  // The model remembers the level from before the fight: going from 10 to 11 adds the dialog,
  // staying at 10 does not.
  if (User::Self()->level > _model->levelBeforeFight)
    player->add(LevelUpConfirmDialog::create(User::Self()->level, User::Self()->getControl()));
  if (result.isObject() && result.isMember("drop")) {
    // One dialog per dropped item with its count; an item for which no dialog can be made is left
    // out.
    for (const auto& [item, count] : reply.getItemsFromJson(result["drop"], false))
      if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) player->add(dialog);
  }
  // Started only after everything is queued.
  player->show(0);
}

void DungeonBossScene::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

void DungeonBossScene::infoClicked(engine::Node*) {
  selectItem(_infoButton, true);
  selectItem(_rankButton, false);
  showNode(_infoTableHolder, true);
  showNode(_rankTableHolder, false);
  showNode(_rankHeaderFooter, false);
}

void DungeonBossScene::rankClicked(engine::Node*) {
  selectItem(_infoButton, false);
  selectItem(_rankButton, true);
  showNode(_infoTableHolder, false);
  showNode(_rankTableHolder, true);
  showNode(_rankHeaderFooter, true);
  // The user's score is written again on opening the tab, so the footer matches the model at that
  // moment.
  updateUserScore();
}

void DungeonBossScene::teamClicked(engine::Node*) {
  engine::Scene* scene = manager()->pushSceneWithID(kSceneHeroFormation, kTransitionFadeBack);
  // The push may give no scene or one without children, and front() on an empty list is undefined.
  if (!scene || scene->children().empty()) return;
  // The formation layer is expected as the first child. It gets a completion callback that returns
  // here; the callback captures nothing, so it does not depend on this screen's life.
  if (auto* formation = dynamic_cast<HeroFormationLayer*>(scene->children().front()))
    formation->setOnCompleteCallback(CallbackHelper::create([] { manager()->popScene(kTransitionFadeBack); }));
}

void DungeonBossScene::encourageClicked(engine::Node*) {
  // At the limit a hint takes the place of the dialog, so the offer is not opened when nothing can
  // be bought.
  if (!_model->hasEncourageAvailable()) {
    showModeHint(this, localizedString("error37"));
    return;
  }
  // The dialog works on this screen's model, so a purchase shows in the bonus label here as soon
  // as kEncouraged arrives.
  if (DungeonBossEncourage* dialog = DungeonBossEncourage::make(_model.get())) {
    addChild(dialog);
    dialog->show();
  }
}

engine::ActionBinder::TapHandler DungeonBossScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names are resolved for this object only; another target, or a name not listed, gets an empty
  // handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "infoClicked") return [this](engine::Node* sender) { infoClicked(sender); };
  if (name == "rankClicked") return [this](engine::Node* sender) { rankClicked(sender); };
  if (name == "teamClicked") return [this](engine::Node* sender) { teamClicked(sender); };
  if (name == "encourageClicked") return [this](engine::Node* sender) { encourageClicked(sender); };
  return {};
}

bool DungeonBossScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // The target is tested first, so a name meant for another object cannot fill a slot of this one.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
