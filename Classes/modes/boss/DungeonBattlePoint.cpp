/*
 * Shows one boss and starts a fight against it. The screen supplies the model through setHost and
 * the boss through setBoss; from then on each observed notification makes updateUI read the boss's
 * state from the model again. fightClicked raises the activity indicator and sends the fight
 * through the model, and the success or failure notification takes the indicator down. Until both
 * model and boss are set, updateUI and fightClicked do nothing.
 */
#include "modes/boss/DungeonBattlePoint.h"

#include "base/GameNames.h"
#include "base/NodeUtil.h"
#include "data/DBTableBase.h"
#include "data/NpcPrototype.h"
#include "engine/scene/Motion.h"
#include "engine/services/Notifier.h"
#include "modes/boss/DungeonModel.h"
#include "runtime/GameManager.h"

namespace {

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

DungeonBattlePoint* DungeonBattlePoint::create() { return engine::makeAutoreleased<DungeonBattlePoint>(); }

DungeonBattlePoint::DungeonBattlePoint() {
  _members.add("_fightButton", &_fightButton);
  _members.add("_aliveIcon", &_aliveIcon);
  _members.add("_deadIcon", &_deadIcon);
  _members.add("_fightAnim", &_fightAnim);
  _members.add("_name", &_name);
  _members.add("_hp", &_hp);
}

void DungeonBattlePoint::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The bar is built next to _hp, so _hp needs a parent by now. Otherwise _bar stays null and its
  // users skip it.
  if (_hp && _hp->parent()) _bar = createProgressBarFor(_hp, true);
}

void DungeonBattlePoint::onEnter() {
  engine::InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  GameManager* gm = GameManager::sharedGameManager();
  notifier.observe(this, notification::kBossFightInfoGot, [this](engine::RefCounted*) { updateUI(); });
  notifier.observe(this, notification::kFightCdUpdate, [this](engine::RefCounted*) { updateUI(); });
  // Ends the wait begun in fightClicked; kBossFightFailed below is the other way out, and without
  // it the indicator would stay up after a refusal.
  notifier.observe(this, notification::kBossFightGot, [this, gm](engine::RefCounted*) {
    gm->hideActivityIndicator();
    updateUI();
  });
  notifier.observe(this, notification::kBossFightInfoGotFailed,
                   [gm](engine::RefCounted*) { gm->hideActivityIndicator(); });
  notifier.observe(this, notification::kBossFightFailed, [gm](engine::RefCounted*) { gm->hideActivityIndicator(); });
}

void DungeonBattlePoint::onExit() {
  // The observers capture a plain this, so they must be gone before the point can be destroyed.
  engine::Notifier::shared().removeAll(this);
  engine::InputLayer::onExit();
}

void DungeonBattlePoint::setBoss(int bossId) {
  _bossId = bossId;
  if (bossId == 0) {
    setVisible(false);
    return;
  }
  const NpcPrototype* row = DBTableBase<NpcPrototype, int>::findByID(bossId);
  // The id is already stored, so updateUI still follows this boss; only the portrait and name are
  // left as they were.
  if (!row) return;
  if (_aliveIcon)
    if (engine::Texture* texture = row->getAvatarTexture(row->getRarity())) _aliveIcon->setTexture(texture);
  if (_name) setLabelText(_name, row->getLocalizedName());
}

void DungeonBattlePoint::updateUI() {
  if (_bossId == 0 || !_model) return;
  const bool killed = _model->isBossKilled(_bossId);
  showNode(_name, !killed);
  if (_bar) showNode(_bar->parent(), !killed);
  showNode(_aliveIcon, !killed);
  showNode(_deadIcon, killed);
  // A dead boss and a running cooldown each hide the button and its animation together.
  const bool fightable = !killed && !_model->inFightCD();
  showNode(_fightButton, fightable);
  showNode(_fightAnim, fightable);
  const int hp = _model->getBossHp(_bossId);
  const int maxHp = _model->getBossMaxHp(_bossId);
  // The 100.0 makes this floating-point division: 50 of 200 gives 25. A maximum of 0 would divide
  // by zero, so it counts as a full bar.
  double target = maxHp != 0 ? hp * 100.0 / maxHp : 100.0;
  // Caps hit points above the maximum at a full bar.
  if (!(target < 100)) target = 100;
  if (_bar) {
    // An update can arrive while the last 0.2-second motion is running. That one is stopped, and
    // the new one starts from the percentage reached, so the bar neither jumps nor follows two
    // motions.
    engine::Motions::shared().stopAll(_bar);
    _bar->runMotion(engine::motion::progressFromTo(kBarSeconds, _bar->percentage(), static_cast<float>(target)));
  }
}

void DungeonBattlePoint::fightClicked(engine::Node*) {
  if (!_model || _bossId == 0) return;
  GameManager::sharedGameManager()->showActivityIndicator();
  _model->bossFight(_bossId);
}

engine::ActionBinder::TapHandler DungeonBattlePoint::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "fightClicked") return [this](engine::Node* sender) { fightClicked(sender); };
  return {};
}

bool DungeonBattlePoint::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
