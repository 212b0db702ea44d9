/*
 * Plays one battle action as timelines, moves, effects and hits. The caller queues targets,
 * results and a hit count, then playAttack or playSkill runs a layout timeline whose named calls
 * come back through bindTimelineCall. Those calls move the hero root or send out effects, and a
 * landing makes a target take the front result of its own queue in _playHit. _finishActions closes
 * the pass or starts the next while hits remain; a watchdog timer clears busy if no finish comes.
 * After "behit" the life status left by the hit picks idle, death or soul.
 */
#include "battle/HeroObject.h"

#include <cmath>
#include <cstdio>

#include "base/LoadCCB.h"
#include "base/NodeUtil.h"
#include "battle/BattleScene.h"
#include "battle/BattleScript.h"
#include "battle/BattleTimeNode.h"
#include "battle/BuffEffectNode.h"
#include "data/BuffPrototype.h"
#include "data/DBTableBase.h"
#include "data/L10NPrototype.h"
#include "data/Singleton.h"
#include "engine/base/Log.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Motion.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/TextHolder.h"
#include "runtime/CCAnimationCCB.h"
#include "runtime/HeroRarity.h"

namespace m = engine::motion;

namespace {

constexpr const char* kEffectFolder = "CCBPublish/Effect/";
// The timer's name is also its key: _finishActions cancels the watchdog by it.
constexpr const char* kWatchdog = "HeroObject::_checkIsSleep";
constexpr const char* kEffectTimeline = "Default Timeline";
constexpr float kPopupSeconds = 2.0f;
constexpr float kDrainSeconds = 0.5f;

// An effect layout named by the script or a hero layout: only plain names become paths.
engine::Node* loadEffect(const std::string& name) {
  // The name is joined straight into a path, so this test must come before the load. The refused
  // name is kept out of the log.
  if (!battle_script::isPlainName(name)) {
    engine::Log::logf(engine::LogLevel::Warn, "battle", "effect layout missing: name is not plain");
    return nullptr;
  }
  engine::Node* node = loadCCB(kEffectFolder + name + ".ccbi");
  if (!node) engine::Log::logf(engine::LogLevel::Warn, "battle", "effect layout missing: %s", name.c_str());
  return node;
}

// Wraps a timeline as a motion, so a sequence can wait for it to end before the next step.
engine::Motion* timelineOf(engine::Node* node) { return CCAnimationCCB::create(node, kEffectTimeline); }

// Pop-up layouts carry their text on the child with tag 1; a layout without such a label is left
// as it is. Sixteen characters hold any 32-bit int with its sign and terminator.
void setNumber(engine::Node* popup, int value) {
  if (auto* label = dynamic_cast<engine::TextHolder*>(popup->childByTag(1))) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    label->setText(text);
  }
}

}  // namespace

HeroObject* HeroObject::create() { return engine::makeAutoreleased<HeroObject>(); }

HeroObject::HeroObject() {
  _members.add("_heroImage", &_heroImage);
  _members.add("_maskImage", &_maskImage);
}

bool HeroObject::init() { return engine::InputLayer::init(); }

// The image and its mask take the same texture so that their shapes match. A null texture keeps
// the current picture.
void HeroObject::setAvatar(engine::Texture* texture) {
  if (!texture) return;
  if (_heroImage) _heroImage->setTexture(texture);
  if (_maskImage) _maskImage->setTexture(texture);
}

// The value is stored even without a widget, so getRarity stays right. The widget is the image's
// child with tag 1, hidden by onLayoutLoaded until this call shows it.
void HeroObject::setRarity(int rarity) {
  _rarity = rarity;
  if (!_heroImage) return;
  if (auto* widget = dynamic_cast<HeroRarity*>(_heroImage->childByTag(1))) {
    widget->setRatity(static_cast<ERarity::Enum>(rarity));
    widget->setVisible(true);
  }
}

void HeroObject::setHpProgressTimer(engine::ProgressFill* bar, engine::Node* frame) {
  _hpBar = bar;
  _hpFrame = frame;
}

// Draws the bar from hp, maxHp and _lifeStatus, so callers set these three first. A maxHp below 1
// returns early, which also keeps the division valid.
void HeroObject::updateHpProgress() {
  if (!_hpBar || maxHp < 1) return;
  _hpBar->stopAllMotions();
  switch (_lifeStatus) {
    case EHeroLifeStatus::Alive:
      // The casts avoid integer division: 30 of 120 HP gives 25, where ints would give 0.
      _hpBar->setPercentage(static_cast<float>(hp) / static_cast<float>(maxHp) * 100.0f);
      _hpBar->setVisible(true);
      if (_hpFrame) _hpFrame->setVisible(true);
      break;
    case EHeroLifeStatus::Dead:
    // A soul shows no bar either, although isDead is false for it.
    case EHeroLifeStatus::Soul:
      _hpBar->setPercentage(0);
      _hpBar->setVisible(false);
      if (_hpFrame) _hpFrame->setVisible(false);
      break;
    case EHeroLifeStatus::None:
      break;
  }
}

// The result tells the caller whether the layout has the timeline, so playRevive can fall back to
// another.
bool HeroObject::play(const char* name) {
  engine::Timelines* timelines = engine::Timelines::of(this);
  if (!timelines || !timelines->has(name)) return false;
  timelines->run(name);
  return true;
}

// Souls use their own timelines. Busy is set even when the layout lacks the timeline; the watchdog
// then clears it after kWatchdogSeconds.
void HeroObject::playAttack() {
  play(_lifeStatus == EHeroLifeStatus::Soul ? "soul_attack" : "attack");
  _busy = true;
  after(kWatchdog, kWatchdogSeconds, [this](float) { _checkIsSleep(); });
}

void HeroObject::playSkill() {
  play(_lifeStatus == EHeroLifeStatus::Soul ? "soul_skill" : "skill");
  _busy = true;
  after(kWatchdog, kWatchdogSeconds, [this](float) { _checkIsSleep(); });
}

// Ends one pass of the action. With a hit count of 3 the first two calls lower it to 2 and then 1
// and replay the action, and the third ends it, making three passes in all.
void HeroObject::_finishActions() {
  cancelTimer(kWatchdog);
  if (_hitCount >= 2) {
    --_hitCount;
    // The skill ids decide between attack and skill here, as they do for the effect layout in
    // _createEffect.
    if (currentSkillId == normalSkillId)
      playAttack();
    else
      playSkill();
    return;
  }
  // Drained HP shows once, after the last pass. If the watchdog has already cleared busy, a late
  // finish shows nothing.
  if (_busy) _playDrains();
  _busy = false;
}

void HeroObject::_checkIsSleep() { _busy = false; }

// Redraws the bar from the current hp and shows the amount; drainedHp is neither added to hp nor
// reset here.
void HeroObject::_playDrains() {
  if (drainedHp < 1 || !_heroRoot) return;
  updateHpProgress();
  engine::Node* popup = loadCCB("CCBPublish/CCB/BattleDamage_SuckBlood.ccbi");
  if (!popup) return;
  setNumber(popup, drainedHp);
  engine::Node* holder = engine::Node::create();
  holder->addChild(popup);
  // Centred on the hero root's width at its lower edge. As a child of the root, the number moves
  // along with the hero.
  holder->setPosition(_heroRoot->contentSize().width / 2, 0);
  _heroRoot->addChild(holder, 2);
  holder->runMotion(m::sequence({m::wait(kDrainSeconds), m::removeSelf()}));
}

void HeroObject::showPopup(const char* layout, const std::string& text) {
  engine::Node* layer = _battleScene ? _battleScene->getPopupLayer() : nullptr;
  // The site needs a parent because its position is given in the parent's coordinates.
  if (!layer || !_siteNode || !_siteNode->parent()) return;
  engine::Node* popup = loadCCB(layout);
  if (!popup) return;
  if (auto* label = dynamic_cast<engine::TextHolder*>(popup->childByTag(1))) label->setText(text);
  engine::Node* holder = engine::Node::create();
  holder->addChild(popup);
  // Goes through world space, since the site and the pop-up layer need not share a parent. The
  // pop-up is then lowered by half the site's height.
  engine::Point world = _siteNode->parent()->toWorldSpace(_siteNode->position());
  engine::Point at = layer->toNodeSpace(world);
  holder->setPosition(at.x, at.y - _siteNode->contentSize().height / 2);
  layer->addChild(holder);
  holder->runMotion(m::sequence({m::wait(kPopupSeconds), m::removeSelf()}));
}

// Takes one result from the front of the queue, so the order of addSkillResult is the order of the
// hits. An empty queue makes the hit do nothing.
void HeroObject::_playHit() {
  if (_results.empty()) return;
  // Copied before the erase, which destroys the element that front() refers to.
  SkillResult r = _results.front();
  _results.erase(_results.begin());
  // State is stored before the bar is redrawn, and _lifeStatus is read again when "behit"
  // completes.
  _lifeStatus = r.lifeStatus;
  hp = r.hp;
  maxHp = r.maxHp;
  updateHpProgress();
  // A change of -120 is damage and shows as "-120"; a positive change is healing and shows without
  // a plus sign.
  std::string number = std::to_string(r.change);
  if (r.change < 0) {
    showPopup(r.critical ? "CCBPublish/CCB/BattleDamage_Critical.ccbi" : "CCBPublish/CCB/BattleDamage_Normal.ccbi",
              number);
    // The screen shakes for skill damage, not for normal attacks.
    if (!r.normalAttack && _battleScene) _battleScene->shakeScreen();
  } else if (r.change > 0) {
    showPopup("CCBPublish/CCB/BattleDamage_SuckBlood.ccbi", number);
  } else if (r.dodge) {
    showPopup("CCBPublish/CCB/BattleDamage_Miss.ccbi", "");
  }
  // Tested apart from the number: a dodge plays "missed" even if the result carries a change, and
  // does not start "behit".
  if (r.dodge) {
    play("missed");
  } else if (r.change < 0) {
    play("behit");
    if (BattleTimeNode* marker = _timeNode.get()) marker->playCCBAnimation("behit");
  }
  for (int id : r.buffs) addBuff(id);
  playBuffNameEffect(r.buffs);
}

// Applies a buff's HP change without a "behit" timeline, so the follow-up by life status is
// started here directly rather than by onTimelineCompleted.
void HeroObject::playBuff(const BuffResult& result) {
  hp = result.hp;
  maxHp = result.maxHp;
  // The old status is kept so that a revive plays only on a change to Alive. A tick that leaves a
  // living hero alive starts no timeline.
  EHeroLifeStatus::Enum old = _lifeStatus;
  _lifeStatus = result.lifeStatus;
  updateHpProgress();
  std::string number = std::to_string(result.change);
  if (result.change < 0)
    showPopup("CCBPublish/CCB/BattleDamage_Normal.ccbi", number);
  else if (result.change > 0)
    showPopup("CCBPublish/CCB/BattleDamage_SuckBlood.ccbi", number);
  if (_lifeStatus == EHeroLifeStatus::Dead)
    playDead();
  else if (_lifeStatus == EHeroLifeStatus::Soul)
    playSoul();
  else if (_lifeStatus == EHeroLifeStatus::Alive && old != EHeroLifeStatus::Alive)
    playRevive();
}

// A soul holding the equipment revive buff keeps the ordinary idle.
void HeroObject::playIdle() {
  play(_lifeStatus == EHeroLifeStatus::Soul && !hasBuff(kEquipReviveBuff) ? "soul_idle" : "idle");
}

void HeroObject::playDead() {
  play("death");
  clearAllBuff();
}

// The revive buff is tested before clearAllBuff, which would remove it. With the buff, the hero
// plays "death" together with the revive effect instead of turning into a soul.
void HeroObject::playSoul() {
  if (hasBuff(kEquipReviveBuff)) {
    playEquipRevive();
    play("death");
  } else {
    play("soul");
  }
  clearAllBuff();
}

void HeroObject::playRevive() {
  if (!play("revive")) play("idle");
}

void HeroObject::playEquipRevive() {
  engine::Node* effect = loadCCB("CCBPublish/Effect/Revive_Equip.ccbi");
  if (!effect) return;
  addChild(effect);
  effect->runMotion(m::sequence({timelineOf(effect), m::removeSelf()}));
}

// A buff already held is ignored, so it gets no second effect node.
void HeroObject::addBuff(int buffId) {
  if (hasBuff(buffId)) return;
  engine::Retained<BuffEffectNode> node;
  const BuffPrototype* row = DBTableBase<BuffPrototype, int>::findByID(buffId);
  // An empty name or "0" in the table means the buff has no effect layout.
  if (row && !row->buffeffect.empty() && row->buffeffect != "0") {
    node = dynamic_cast<BuffEffectNode*>(loadEffect(row->buffeffect));
    // Depth 10 or -10 puts the effect in front of the hero's parts or behind them, as the effect
    // node itself asks.
    if (node && _heroRoot) _heroRoot->addChild(node.get(), node->isAboveTarget() ? 10 : -10);
  }
  // Stored even when the node is null: the map records which buffs are held, and hasBuff must find
  // those without an effect.
  _buffs[buffId] = node;
}

BuffEffectNode* HeroObject::buffNode(int buffId) const {
  auto it = _buffs.find(buffId);
  return it == _buffs.end() ? nullptr : it->second.get();
}

void HeroObject::removeBuff(int buffId) {
  auto it = _buffs.find(buffId);
  if (it == _buffs.end()) return;
  // This reference keeps the node alive after the erase drops the map's own. The buff counts as
  // gone at once, even while its "End" timeline still plays.
  engine::Retained<BuffEffectNode> node = it->second;
  _buffs.erase(it);
  if (!node || !node->parent()) return;
  engine::Timelines* timelines = engine::Timelines::of(node.get());
  if (timelines && timelines->has("End"))
    node->runMotion(m::sequence({CCAnimationCCB::create(node.get(), "End"), m::removeSelf()}));
  else
    node->removeFromParent();
}

// Removes effects at once, without their "End" timelines, unlike removeBuff.
void HeroObject::clearAllBuff() {
  for (auto& [id, node] : _buffs)
    if (node) node->removeFromParent();
  _buffs.clear();
}

// Shows the buff names one after another. Two names give add, "start", remove, wait 0.2 s, then
// the same again. Ids without a text are skipped and take no time.
void HeroObject::playBuffNameEffect(const std::vector<int>& buffIds) {
  if (_buffs.empty() || !_heroRoot) return;
  L10NPrototype* texts = Singleton<L10NPrototype>::getSingleton();
  std::vector<engine::Motion*> steps;
  engine::Node* root = _heroRoot;
  for (int id : buffIds) {
    std::string key = "buffname" + std::to_string(id);
    if (!texts->hasString(key)) continue;
    // The closures below share this reference, which keeps the name node alive until its turn to
    // join the tree.
    engine::Retained<engine::Node> name = loadCCB("CCBPublish/CCB/BattleBuffName.ccbi");
    if (!name) continue;
    if (auto* label = dynamic_cast<engine::TextHolder*>(name->childByTag(1))) label->setText(texts->getString(key));
    steps.push_back(m::call([root, name] { root->addChild(name.get(), 11); }));
    steps.push_back(CCAnimationCCB::create(name.get(), "start"));
    steps.push_back(m::call([name] { name->removeFromParent(); }));
    steps.push_back(m::wait(0.2f));
  }
  if (steps.empty()) return;
  steps.push_back(m::removeSelf());
  // An empty node runs the sequence, so stopping the hero root's own motions does not cut it
  // short.
  engine::Node* holder = engine::Node::create();
  _heroRoot->addChild(holder);
  holder->runMotion(m::sequence(steps));
}

// The bar and frame are handed in through setHpProgressTimer, so they are switched along with the
// hero explicitly.
void HeroObject::setVisable(bool visible) {
  setVisible(visible);
  if (_hpBar) _hpBar->setVisible(visible);
  if (_hpFrame) _hpFrame->setVisible(visible);
}

engine::Texture* HeroObject::getAvatarTex() const { return _heroImage ? _heroImage->texture() : nullptr; }

engine::Node* HeroObject::teamNode(bool front) const {
  if (!_battleScene) return nullptr;
  return front ? _battleScene->getTeamFrontNode(direction) : _battleScene->getTeamCenterNode(direction);
}

// Gives the position of "to" in the coordinates of the parent of "moving", ready for moveTo or
// setPosition. Without the needed parents it returns the node's present position, so a move goes
// nowhere.
engine::Point HeroObject::inParentOf(engine::Node* moving, engine::Node* to) const {
  if (!moving || !moving->parent() || !to || !to->parent()) return moving ? moving->position() : engine::Point();
  return moving->parent()->toNodeSpace(to->parent()->toWorldSpace(to->position()));
}

// The resting place of the hero root within its site; both ways back end here.
engine::Point HeroObject::home() const { return _siteNode ? _siteNode->anchorInPoints() : engine::Point(); }

// Each target takes one result from its own queue, not from this hero's.
void HeroObject::hitAll() {
  for (HeroObject* target : _targets) target->_playHit();
}

void HeroObject::_movetoTarget() {
  if (_targets.empty() || !_heroRoot) return;
  // Clears a move still running, so two motions do not both set the position. The same holds for
  // the other moves of the root.
  _heroRoot->stopAllMotions();
  _heroRoot->runMotion(m::moveTo(moveToDuration, inParentOf(_heroRoot, _targets.front()->getHeroRoot())));
}

void HeroObject::_movetoTargetCenter() {
  if (!_heroRoot) return;
  _heroRoot->stopAllMotions();
  if (engine::Node* node = teamNode(false))
    _heroRoot->runMotion(m::moveTo(moveToDuration, inParentOf(_heroRoot, node)));
}

void HeroObject::_movetoTargetFront() {
  if (!_heroRoot) return;
  _heroRoot->stopAllMotions();
  if (engine::Node* node = teamNode(true)) _heroRoot->runMotion(m::moveTo(moveToDuration, inParentOf(_heroRoot, node)));
}

// Hits land as the hero starts back, and the pass ends once it is home. Stopping the root's
// motions during the return would also drop that finish call.
void HeroObject::_moveBack() {
  if (!_heroRoot) return;
  _heroRoot->stopAllMotions();
  hitAll();
  _heroRoot->runMotion(m::sequence({m::moveTo(moveBackDuration, home()), m::call([this] { _finishActions(); })}));
}

// Runs one curve through the targets and back home; the hits land together at the end, not in
// passing.
void HeroObject::_boundMove() {
  if (!_heroRoot) return;
  _heroRoot->stopAllMotions();
  std::vector<engine::Point> points;
  for (HeroObject* target : _targets) points.push_back(inParentOf(_heroRoot, target->getHeroRoot()));
  points.push_back(home());
  // Each target adds a tenth of a second: with the default 0.2 s, three targets take 0.5 s.
  float seconds = moveToDuration + 0.1f * static_cast<float>(_targets.size());
  _heroRoot->runMotion(m::sequence({m::splineTo(seconds, points, 0.5f), m::call([this] {
                                      hitAll();
                                      playIdle();
                                      _finishActions();
                                    })}));
}

// Returns null when no name is set or the load fails. Callers then stop without a hit or a finish
// call from that effect.
engine::Node* HeroObject::_createEffect() {
  const std::string& name = currentSkillId == normalSkillId ? attackEffectCCB : skillEffectCCB;
  return name.empty() ? nullptr : loadEffect(name);
}

// Wraps the effect so that moves and turns act on the holder while the effect plays its own
// timeline. It must come before inParentOf(holder, ...), which needs the holder to have a parent.
engine::Node* HeroObject::effectHolder(engine::Node* effect, engine::Node* parent) {
  engine::Node* holder = engine::Node::create();
  holder->addChild(effect);
  parent->addChild(holder);
  holder->setVisible(true);
  return holder;
}

// Counts down the effects of one throw. With three in flight, the first two landings leave 2 and
// 1, and the third reaches 0 and finishes the pass.
void HeroObject::effectLanded() {
  if (_effectsInFlight > 0) --_effectsInFlight;
  if (_effectsInFlight == 0) _finishActions();
}

void HeroObject::_fireEffectTo(HeroObject* target) {
  if (!target) {
    engine::Log::logf(engine::LogLevel::Warn, "battle", "fire effect but can't find target");
    return;
  }
  if (!_siteNode || !_siteNode->parent() || !_effectRoot || !target->getHeroRoot()) return;
  engine::Node* effect = _createEffect();
  if (!effect) return;
  // The holder goes beside the site rather than inside the hero root, so the hero's own moves do
  // not drag a flying effect along.
  engine::Node* parent = _siteNode->parent();
  engine::Node* holder = effectHolder(effect, parent);
  engine::Point from = inParentOf(holder, _effectRoot);
  engine::Point to = inParentOf(holder, target->getHeroRoot());
  // With x before y, atan2 measures the angle from the y axis: a target at (0, 100) from the start
  // gives 0 degrees, one at (100, 0) gives 90.
  holder->setRotation(static_cast<float>(std::atan2(to.x - from.x, to.y - from.y) * 180.0 / 3.1415925));
  holder->setPosition(from);
  ++_effectsInFlight;
  // The turn is undone on arrival so the timeline plays upright. The hit falls at the timeline's
  // start and the landing counts after its end; removal comes last because it ends the holder's
  // sequence.
  holder->runMotion(m::sequence({m::moveTo(effectMoveDuration, to), m::rotateTo(0, 0),
                                 m::together({timelineOf(effect), m::call([target] { target->_playHit(); })}),
                                 m::call([this] { effectLanded(); }), m::removeSelf()}));
}

void HeroObject::_fireEffect() {
  // The null call is there to log that the action has no target.
  if (_targets.empty()) _fireEffectTo(nullptr);
  for (HeroObject* target : _targets) _fireEffectTo(target);
}

// Like _fireEffectTo but without the flight: the effect appears at the target, and the hit comes
// as its timeline starts.
void HeroObject::_placeEffectTo(HeroObject* target) {
  if (!target || !_effectRoot || !target->getHeroRoot()) return;
  engine::Node* effect = _createEffect();
  if (!effect) return;
  engine::Node* holder = effectHolder(effect, _effectRoot);
  holder->setPosition(inParentOf(holder, target->getHeroRoot()));
  ++_effectsInFlight;
  holder->runMotion(m::sequence({m::together({timelineOf(effect), m::call([target] { target->_playHit(); })}),
                                 m::call([this] { effectLanded(); }), m::removeSelf()}));
}

void HeroObject::_placeEffect() {
  for (HeroObject* target : _targets) _placeEffectTo(target);
}

// One effect serves the whole team, so no landing is counted and its own sequence calls
// _finishActions, half a second after the timeline.
void HeroObject::_placeEffectOnTgtCenter() {
  engine::Node* node = teamNode(false);
  if (!node || !_effectRoot) return;
  engine::Node* effect = _createEffect();
  if (!effect) return;
  engine::Node* holder = effectHolder(effect, _effectRoot);
  holder->setPosition(inParentOf(holder, node));
  holder->runMotion(m::sequence({m::together({timelineOf(effect), m::call([this] { hitAll(); })}), m::wait(0.5f),
                                 m::call([this] { _finishActions(); }), m::removeSelf()}));
}

void HeroObject::_placeEffectOnTgtFront() {
  engine::Node* node = teamNode(true);
  if (!node || !_effectRoot) return;
  engine::Node* effect = _createEffect();
  if (!effect) return;
  engine::Node* holder = effectHolder(effect, _effectRoot);
  holder->setPosition(inParentOf(holder, node));
  // Here the hits wait for the timeline to end, while the centre version hits at its start.
  holder->runMotion(m::sequence({timelineOf(effect), m::call([this] { hitAll(); }), m::wait(0.5f),
                                 m::call([this] { _finishActions(); }), m::removeSelf()}));
}

// A single effect visits the targets in order, playing its timeline and landing one hit at each
// stop before it moves on. Two targets at the default speed mean two flights of 0.5 s plus two
// timelines.
void HeroObject::_fireBoundEffect() {
  if (!_effectRoot) return;
  engine::Node* effect = _createEffect();
  if (!effect) return;
  engine::Node* holder = effectHolder(effect, _effectRoot);
  holder->setPosition(0, 0);
  std::vector<engine::Motion*> steps;
  for (HeroObject* target : _targets) {
    if (!target->getHeroRoot()) continue;
    engine::Point to = inParentOf(holder, target->getHeroRoot());
    auto angle = static_cast<float>(std::atan2(to.x, to.y) * 180.0 / 3.1415925);
    steps.push_back(m::rotateTo(0, angle));
    steps.push_back(m::moveTo(effectMoveDuration, to));
    steps.push_back(m::rotateTo(0, 0));
    steps.push_back(m::together({timelineOf(effect), m::call([target] { target->_playHit(); })}));
  }
  // Added after the loop, so the pass also finishes when no target gave a step.
  steps.push_back(m::call([this] { _finishActions(); }));
  steps.push_back(m::removeSelf());
  holder->runMotion(m::sequence(steps));
}

// Flies one effect to the first target, where its arrival hits all the targets at once.
void HeroObject::_fireBomb() {
  if (!_effectRoot || _targets.empty() || !_targets.front()->getHeroRoot()) return;
  engine::Node* effect = _createEffect();
  if (!effect) return;
  engine::Node* holder = effectHolder(effect, _effectRoot);
  holder->setPosition(0, 0);
  // The holder sits at the origin, so this point is also the direction of flight and needs no
  // subtraction.
  engine::Point to = inParentOf(holder, _targets.front()->getHeroRoot());
  holder->setRotation(static_cast<float>(std::atan2(to.x, to.y) * 180.0 / 3.1415925));
  holder->runMotion(m::sequence({m::moveTo(effectMoveDuration, to), m::rotateTo(0, 0),
                                 m::together({timelineOf(effect), m::call([this] { hitAll(); })}),
                                 m::call([this] { _finishActions(); }), m::removeSelf()}));
}

// The target test keeps out names that belong to another object in the same layout.
bool HeroObject::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

bool HeroObject::bindCustom(engine::RefCounted* target, const std::string& name, const engine::CustomValue& value) {
  return target == static_cast<engine::RefCounted*>(this) && onAssignCCBCustomProperty(name, value);
}

// Takes the hero's effect names and timings from the layout, replacing the defaults in the header.
// False tells the caller that the name is not one of these.
bool HeroObject::onAssignCCBCustomProperty(const std::string& name, const engine::CustomValue& value) {
  if (name == "attackEffectCCB") {
    attackEffectCCB = value.asString();
  } else if (name == "skillEffectCCB") {
    skillEffectCCB = value.asString();
  } else if (name == "effectMoveDuration") {
    effectMoveDuration = value.asFloat();
  } else if (name == "moveToDuration") {
    moveToDuration = value.asFloat();
  } else if (name == "moveBackDuration") {
    moveBackDuration = value.asFloat();
  } else {
    return false;
  }
  return true;
}

// Maps the call names used in layout timelines to methods. The strings must match the layouts
// exactly; an unknown name or another target gives an empty handler.
engine::ActionBinder::CallHandler HeroObject::bindTimelineCall(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  // Built once and shared by all heroes: it holds member pointers, and the hero is added in the
  // returned closure.
  static const std::map<std::string, void (HeroObject::*)()> calls = {
      {"moveto_target", &HeroObject::_movetoTarget},
      {"moveto_original", &HeroObject::_moveBack},
      {"moveto_onTgtCenter", &HeroObject::_movetoTargetCenter},
      {"moveto_onTgtFront", &HeroObject::_movetoTargetFront},
      {"fire_effect", &HeroObject::_fireEffect},
      {"place_effect", &HeroObject::_placeEffect},
      {"place_effect_onTgtCenter", &HeroObject::_placeEffectOnTgtCenter},
      {"place_effect_onTgtFront", &HeroObject::_placeEffectOnTgtFront},
      {"boundMove", &HeroObject::_boundMove},
      {"fireBoundEffect", &HeroObject::_fireBoundEffect},
      {"fireBomb", &HeroObject::_fireBomb},
  };
  auto it = calls.find(name);
  if (it == calls.end()) return {};
  auto fn = it->second;
  return [this, fn] { (this->*fn)(); };
}

// Reads the effect names, so the custom properties must have been assigned by now.
void HeroObject::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // Warm the effect layouts so the first throw does not wait on the file.
  for (const std::string* name : {&attackEffectCCB, &skillEffectCCB})
    if (name->size() > 2) loadEffect(*name);
  if (!_heroImage) return;
  if (engine::Node* widget = _heroImage->childByTag(1)) {
    widget->setVisible(false);
    widget->setZ(_heroImage->z() - 1);
    setParticlesPosition(widget, engine::ParticlePositionType::Relative);
  }
}

// Only the end of "behit" matters here; _playHit has already stored the status that picks what
// follows.
void HeroObject::onTimelineCompleted(const std::string& name) {
  if (name != "behit") return;
  // The zero-delay timer starts the next timeline outside this callback, and the status is read
  // when it fires.
  after("HeroObject::afterHit", 0, [this](float) {
    switch (_lifeStatus) {
      case EHeroLifeStatus::Alive:
        playIdle();
        break;
      case EHeroLifeStatus::Dead:
        playDead();
        break;
      case EHeroLifeStatus::Soul:
        playSoul();
        break;
      case EHeroLifeStatus::None:
        break;
    }
  });
}

// The hero listens to its timelines only between enter and exit. Without this, the end of "behit"
// would go unnoticed and a dying hero would not play "death" after a hit.
void HeroObject::onEnter() {
  engine::InputLayer::onEnter();
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->setListener(this);
}

// The listener is cleared so that the timelines do not keep calling a hero that has left the
// scene.
void HeroObject::onExit() {
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->setListener(nullptr);
  engine::InputLayer::onExit();
}
