// The battle scene's step playback: heroes on their sites, HP bars, the order bar and one operation per step
// kind, with the kill banners, the skill banner, the screen shake and the buff preloading.
#include <json/writer.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>

#include "base/LoadCCB.h"
#include "battle/BattleScene.h"
#include "battle/BattleScript.h"
#include "battle/BattleTimeNode.h"
#include "battle/FateSkillTransformLayer.h"
#include "battle/HeroObject.h"
#include "data/BuffPrototype.h"
#include "data/DBTableBase.h"
#include "data/FateSystemPrototype.h"
#include "data/HeroPrototype.h"
#include "data/NpcPrototype.h"
#include "data/SkillPrototype.h"
#include "engine/base/Log.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Motion.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextHolder.h"
#include "engine/ui/Textures.h"
#include "runtime/CCAnimationCCB.h"
#include "runtime/CCShaker.h"
#include "runtime/GameManager.h"
#include "runtime/PvEDialogLayer.h"

namespace bs = battle_script;
namespace m = engine::motion;

namespace {

// Step between neighbouring order-bar markers. The marker of rank i sits at start - 60 * i, so
// ranks 0, 1 and 2 are 0, 60 and 120 to the left of the start.
constexpr float kMarkerGap = 60.0f;
constexpr float kMarkerMoveSeconds = 0.5f;

// An empty indentation makes the JSON writer put the whole value on one line, which keeps a role
// to a single log line.
std::string compact(const Json::Value& v) {
  Json::StreamWriterBuilder b;
  b["indentation"] = "";
  return Json::writeString(b, v);
}

std::string styled(const Json::Value& v) { return Json::writeString(Json::StreamWriterBuilder(), v); }

// A texture named from the script: only when the stem is plain, and only when the file is there.
engine::Texture* scriptTexture(const std::string& prefix, const std::string& stem) {
  if (!bs::isPlainName(stem)) return nullptr;
  return engine::Textures::shared().add(prefix + stem + ".png");
}

// Cuts the prefix and the last four characters, the length of ".png", without checking what either
// holds. With "Icon_", "Icon_abc.png" gives "abc"; a name of nine characters or fewer gives an
// empty string.
std::string stemOf(const std::string& file, const char* prefix) {
  std::size_t p = std::char_traits<char>::length(prefix);
  return file.size() > p + 4 ? file.substr(p, file.size() - p - 4) : std::string();
}

// Saturates at the int limits instead of wrapping. playAction does its HP arithmetic in 64 bits
// and narrows the result here.
int clampToInt(std::int64_t v) {
  return static_cast<int>(std::max<std::int64_t>(INT_MIN, std::min<std::int64_t>(INT_MAX, v)));
}

}  // namespace

// The three user lists are emptied first because addNewHeroNode appends to them for each near-side
// role it places.
void BattleScene::initSite() {
  _userCardIds.clear();
  _userSkinIds.clear();
  _userFates.clear();
  for (const Json::Value& role : bs::arrayOf(_battleRuntimeData, "fightRole")) addNewHeroNode(role);
}

// Builds one hero from a script entry and puts it on its site. It returns the entry's pos on every
// path, placed or not, so a caller has to look up the slot to learn whether a hero stands there.
int BattleScene::addNewHeroNode(const Json::Value& role) {
  int pos = bs::intOf(role, "pos");
  int slot = bs::slotOfSite(pos);
  // A pos without a slot, or one whose slot is already filled, changes nothing. A repeated entry
  // for the same site therefore keeps the first hero.
  if (slot < 0 || _heroes[static_cast<std::size_t>(slot)]) return pos;
  engine::Log::logf(engine::LogLevel::Debug, "battle", "%s", compact(role).c_str());
  engine::Node* site = _sites[static_cast<std::size_t>(slot)];
  std::string layout = bs::textOf(role, "animationName");
  HeroObject* hero = nullptr;
  if (site && bs::isPlainName(layout)) hero = dynamic_cast<HeroObject*>(loadCCB(layout + ".ccbi"));
  int id = bs::intOf(role, "id");
  // The id decides which of the two tables is searched, so at most one of these pointers is set.
  const HeroPrototype* heroRow = bs::isHeroId(id) ? DBTableBase<HeroPrototype, int>::findByID(id) : nullptr;
  const NpcPrototype* npcRow = bs::isHeroId(id) ? nullptr : DBTableBase<NpcPrototype, int>::findByID(id);
  // Nothing has been attached to the site yet, so leaving here keeps the site and its slot empty.
  if (!hero || (!heroRow && !npcRow)) {
    engine::Log::logf(engine::LogLevel::Warn, "battle", "site %d left empty: %s", pos,
                      hero ? "no table row for the role" : "hero layout missing or not a hero");
    return pos;
  }
  std::string skin = bs::textOf(role, "skinName");
  hero->protoId = id;
  hero->skinName = skin;
  if (bs::isHeroId(id) || bs::isSkinnedNpcId(id)) {
    hero->setAvatar(scriptTexture("Card_", skin));
    hero->soundKey = bs::soundKey(id, skin);
  }
  // The check above leaves exactly one row set, so a null heroRow means npcRow can be read.
  int rarity = heroRow ? heroRow->rarity : npcRow->rarity;
  hero->normalSkillId = heroRow ? heroRow->skill01ID : npcRow->skill01ID;
  hero->currentSkillId = heroRow ? heroRow->skill02ID : npcRow->skill02ID;
  hero->setRarity(rarity);

  // The hero hangs under a node of its own, so the enlargement below scales that node and leaves
  // the hero's own scale alone.
  engine::Node* heroRoot = engine::Node::create();
  heroRoot->addChild(hero);
  heroRoot->setPosition(site->anchorInPoints());
  // Only NPCs without a skin are enlarged, and of those only rarity 2 and 3.
  if (!bs::isHeroId(id) && !bs::isSkinnedNpcId(id) && (rarity == 2 || rarity == 3)) heroRoot->setScale(1.3f);
  site->addChild(heroRoot);
  hero->setHeroRoot(heroRoot);
  hero->site = pos;
  hero->hp = bs::intOf(role, "hp");
  hero->maxHp = bs::intOf(role, "maxHp");
  hero->direction = bs::intOf(role, "dir");
  for (int tag : {1, 2})
    if (engine::Node* part = site->childByTag(tag)) part->setVisible(true);
  // The effect root is a sibling of heroRoot, not its child, so effects are not enlarged by the
  // 1.3 scale.
  engine::Node* effectRoot = engine::Node::create();
  effectRoot->setPosition(site->anchorInPoints());
  site->addChild(effectRoot);
  hero->setEffectRoot(effectRoot);
  hero->setBattleScene(this);
  hero->setRoot(site);
  // From here on the slot counts as taken, and later entries for this pos are turned away at the
  // top.
  _heroes[static_cast<std::size_t>(slot)] = hero;

  std::string fate = bs::textOf(role, "fate");
  hero->activeFates = bs::fateIndices(fate);
  int skinId = bs::intOf(role, "skinId");
  // Near-side roles go into the fate rows and into the three user lists, which are pushed together
  // so that one index means the same hero in each. Far-side roles leave a fate row only when their
  // id lies in 500000 to 600000, both ends included.
  if (pos <= bs::kNearSites) {
    _nearFateRows.push_back({id, skinId, fate});
    _userCardIds.push_back(id);
    _userSkinIds.push_back(skinId);
    _userFates.push_back(fate);
  } else if (id >= 500000 && id <= 600000) {
    _farFateRows.push_back({id, skinId, fate});
  }
  return pos;
}

void BattleScene::initHeroHPBars() {
  for (const Json::Value& role : bs::arrayOf(_battleRuntimeData, "fightRole")) initHeroHPBar(bs::slotOf(role, "pos"));
}

// Swaps the site's static bar picture (child 2) for a progress bar inside the frame (child 1). It
// returns at once when the slot has no hero or the hero already has a bar, so repeated calls do
// not stack bars. Heroes must be placed first.
void BattleScene::initHeroHPBar(int slot) {
  HeroObject* hero = getHeroByIndex(slot);
  if (!hero || hero->hpBar()) return;
  engine::Node* site = _sites[static_cast<std::size_t>(slot)];
  engine::Node* frame = site->childByTag(1);
  auto* sprite = dynamic_cast<engine::Sprite*>(site->childByTag(2));
  if (!frame || !sprite) return;
  frame->setVisible(true);
  frame->setZ(10);
  // The picture is hidden, not removed: the bar is made from it and takes over its position,
  // anchor and scale.
  sprite->setVisible(false);
  engine::ProgressFill* bar = engine::ProgressFill::create(sprite);
  bar->setType(engine::ProgressType::Bar);
  bar->setPercentage(100);
  bar->setBarChangeRate(engine::Point(1, 0));
  bar->setMidpoint(engine::Point(0, 1));
  bar->setPosition(sprite->position());
  bar->setAnchor(sprite->anchor());
  bar->setScaleX(sprite->scaleX());
  bar->setScaleY(sprite->scaleY());
  // The frame was raised to 10 above, so the bar is drawn at 11, just over it.
  site->addChild(bar, frame->z() + 1);
  hero->setHpProgressTimer(bar, frame);
  // The hero must hold the bar before this call, which takes no arguments and works from the
  // hero's own state.
  hero->updateHpProgress();
}

// Builds the order bar after initSite, since a marker is made only for a slot that holds a hero.
// Without the bar node a warning is logged and addNewTimeNode returns early for every role, so no
// marker is made.
void BattleScene::initTimeNode() {
  engine::Node* outer = childByTag(100);
  _timeBar = outer ? outer->childByTag(100) : nullptr;
  if (!_timeBar) engine::Log::logf(engine::LogLevel::Warn, "battle", "battle layout has no order bar");
  for (const Json::Value& role : bs::arrayOf(_battleRuntimeData, "fightRole")) addNewTimeNode(role);
  // The first record only supplies the opening cd values; it is consumed here, which is why the
  // step index then starts at 1.
  const Json::Value& list = records();
  if (!list.empty())
    for (const Json::Value& entry : bs::arrayOf(bs::stepOf(list[0]), "targetRole"))
      if (BattleTimeNode* marker = getTimeNode(bs::slotOf(entry, "targetRoleIndex")))
        marker->setStartTimePos(bs::floatOf(entry, "cd"));
  _stepIndex = 1;
  sortTimeNodes();
  // The opening places are set directly, without motion. On a bar 620 wide the start is 600, and
  // the first three markers stand at 600, 540 and 480.
  float start = getStartTimePosX();
  for (std::size_t i = 0; i < _timeNodes.size(); ++i)
    if (engine::Node* holder = _timeNodes[i]->parent())
      holder->setPosition(start - kMarkerGap * static_cast<float>(i), holder->position().y);
}

void BattleScene::addNewTimeNode(const Json::Value& role) {
  int slot = bs::slotOf(role, "pos");
  HeroObject* hero = getHeroByIndex(slot);
  if (!hero || !_timeBar) return;
  auto* marker = dynamic_cast<BattleTimeNode*>(loadCCB(BattleTimeNode::kLayout));
  if (!marker) {
    engine::Log::logf(engine::LogLevel::Warn, "battle", "order-bar marker layout missing");
    return;
  }
  std::string icon = bs::orderIconName(bs::intOf(role, "id"), bs::textOf(role, "skinName"));
  // orderIconName gives a whole file name, while scriptTexture wants the bare stem so that it can
  // check it and then add prefix and extension again.
  marker->setIcon(scriptTexture("Icon_", stemOf(icon, "Icon_")), bs::intOf(role, "dir") == 1);
  marker->setSlotIndex(slot);
  // The holder carries the marker's place on the bar. Moves run on the holder, and
  // HastimeNodeRunning counts motions there, not on the marker itself.
  engine::Node* holder = engine::Node::create();
  holder->addChild(marker);
  _timeBar->addChild(holder);
  _timeNodes.push_back(marker);
  hero->setTimeNode(marker);
}

// The smallest cd comes first and so ends up furthest right. The stable sort keeps markers with
// equal cd in their previous order, so ties do not swap places between steps.
void BattleScene::sortTimeNodes() {
  std::stable_sort(_timeNodes.begin(), _timeNodes.end(),
                   [](BattleTimeNode* a, BattleTimeNode* b) { return a->getStartTimePos() < b->getStartTimePos(); });
}

float BattleScene::getStartTimePosX() const { return _timeBar ? _timeBar->contentSize().width - 20 : 0; }

// Moves every marker to its rank and drops those of dead heroes. It relies on _timeNodes being
// sorted already, because the rank is simply the order of the list.
void BattleScene::updateTimeNodes() {
  float start = getStartTimePosX();
  int i = 0;
  std::vector<BattleTimeNode*> kept;
  for (BattleTimeNode* marker : _timeNodes) {
    engine::Node* holder = marker->parent();
    HeroObject* hero = getHeroByIndex(marker->getSlotIndex());
    // A dead hero's marker turns red, hops off to x -50 and removes its holder. The rank i is not
    // advanced, so the others close up: if the second of three dies, the third goes to start - 60,
    // not start - 120.
    if (hero && hero->isDead()) {
      marker->stopCCBAnimation();
      marker->setColor(engine::Rgb{255, 0, 0});
      if (holder)
        holder->runMotion(m::sequence({m::jumpTo(kMarkerMoveSeconds, engine::Point(-50, holder->position().y), 60, 3),
                                       m::hide(), m::removeSelf()}));
      continue;
    }
    kept.push_back(marker);
    if (holder) {
      engine::Point to(start - kMarkerGap * static_cast<float>(i), holder->position().y);
      // A marker falling back to the left jumps; one that moves right or stays slides.
      holder->runMotion(to.x < holder->position().x ? m::jumpTo(kMarkerMoveSeconds, to, 60, 1)
                                                    : m::moveTo(kMarkerMoveSeconds, to));
    }
    ++i;
  }
  // Replaced only after the loop, which still walks the old list. Dead markers are gone from it
  // now, so HastimeNodeRunning does not wait for their exit.
  _timeNodes = kept;
}

bool BattleScene::HastimeNodeRunning() const {
  for (BattleTimeNode* marker : _timeNodes)
    if (marker->parent() && marker->parent()->runningMotionCount() > 0) return true;
  return false;
}

// Updates only the markers named in the step; the rest keep their earlier cd. Sorting has to come
// before updateTimeNodes, which takes ranks from the list order.
void BattleScene::playOrderUpdate(const Json::Value& step) {
  for (const Json::Value& entry : bs::arrayOf(step, "targetRole"))
    if (BattleTimeNode* marker = getTimeNode(bs::slotOf(entry, "targetRoleIndex")))
      marker->setStartTimePos(bs::floatOf(entry, "cd"));
  sortTimeNodes();
  updateTimeNodes();
}

void BattleScene::addBuffs(HeroObject* hero, const std::vector<int>& ids, bool showNames) {
  for (int id : ids) hero->addBuff(id);
  if (showNames) hero->playBuffNameEffect(ids);
}

// Works out the result of every hit before anything moves, queues the results on the targets and
// the targets on the actor, then starts the attack or skill. A step whose actor is missing is
// logged and dropped after the old results have been cleared.
void BattleScene::playAction(const Json::Value& step) {
  // Arms shakeScreen, which disarms itself, so one action shakes the screen at most once.
  _shake = true;
  // All heroes are cleared, not just those in this step, so no result or target left from an
  // earlier action is played again.
  for (HeroObject* hero : _heroes)
    if (hero) {
      hero->clearSkillResult();
      hero->clearTarget();
    }
  int slot = bs::slotOf(step, "roleIndex");
  int hits = bs::hitCount(step);
  HeroObject* actor = getHeroByIndex(slot);
  if (!actor) {
    engine::Log::logf(engine::LogLevel::Warn, "battle", "playAction error: no player at index %d",
                      bs::intOf(step, "roleIndex") - 1);
    return;
  }
  actor->currentSkillId = bs::intOf(step, "skillId");
  actor->maxHp = bs::intOf(step, "maxHP");
  actor->drainedHp = bs::intOf(step, "targetLastDamage");
  actor->hp = bs::intOf(step, "curHP");
  actor->setAttackNum(hits);
  bool normal = actor->currentSkillId == actor->normalSkillId;
  for (const Json::Value& entry : bs::arrayOf(step, "targetRole")) {
    HeroObject* target = getHeroByIndex(bs::slotOf(entry, "targetRoleIndex"));
    if (!target) continue;
    // Integer division, so hits must not be zero. The remainder is dropped: 100 over 3 hits shows
    // 33 each time, 99 in all, while the HP still ends on the scripted value.
    int per = bs::intOf(entry, "targetLastDamage") / hits;
    int final = bs::intOf(entry, "curHP");
    EHeroLifeStatus::Enum status = bs::lifeStatusOf(final);
    for (int j = 0; j < hits; ++j) {
      SkillResult r;
      r.targetSlot = bs::slotOf(entry, "targetRoleIndex");
      // Counts back from the final HP, so the last hit lands exactly on curHP. With curHP 40,
      // targetLastDamage -90 and 3 hits, per is -30 and the hits store 100, 70 and 40. The 64-bit
      // product keeps large script values from overflowing.
      r.hp = clampToInt(static_cast<std::int64_t>(final) - static_cast<std::int64_t>(per) * (hits - 1 - j));
      r.maxHp = bs::intOf(entry, "maxHP");
      r.change = per;
      r.critical = bs::boolOf(entry, "nOC");
      r.dodge = bs::boolOf(entry, "dodge");
      // A status other than Alive is held back until the last hit; otherwise the target would fall
      // while hits are still to come.
      r.lifeStatus = status == EHeroLifeStatus::Alive || j == hits - 1 ? status : EHeroLifeStatus::Alive;
      r.normalAttack = normal;
      // The buffs travel with the first hit only, so a multi-hit action does not add them once per
      // hit.
      if (j == 0) r.buffs = bs::intsOf(entry, "afterAddBuff");
      target->addSkillResult(r);
    }
    actor->addTarget(target);
  }
  if (normal) {
    actor->playAttack();
  } else {
    actor->playSkill();
    std::string name;
    const SkillPrototype* skill = DBTableBase<SkillPrototype, int>::findByID(actor->currentSkillId);
    if (skill && skill->getName(name)) playSkillMaskAni(name);
    GameManager::sharedGameManager()->playHeroSFX(actor->soundKey);
  }
  // The check keeps addBuffs, and with it the buff name effect, from running for steps that carry
  // no such list.
  if (step.isMember("beforeAddBuff") && step["beforeAddBuff"].isArray())
    addBuffs(actor, bs::intsOf(step, "beforeAddBuff"), true);
  engine::Log::logf(engine::LogLevel::Debug, "battle", "play action: %s", styled(step).c_str());
}

// True only when the step names a fate skill different from its own skill, the actor is a hero
// with a table row, and that actor has not shown this fate skill before.
bool BattleScene::needPlayFateEyes(const Json::Value& step) const {
  if (!step.isObject() || !step.isMember("fateSkillId")) return false;
  int fateSkill = bs::intOf(step, "fateSkillId");
  if (fateSkill == bs::intOf(step, "skillId")) return false;
  HeroObject* actor = getHeroByIndex(bs::slotOf(step, "roleIndex"));
  return actor && bs::isHeroId(actor->protoId) && DBTableBase<HeroPrototype, int>::has(actor->protoId) &&
         actor->fateSkillsShown.count(fateSkill) == 0;
}

// Finds the fate behind the step's skill and plays its eye overlay. True means the overlay is
// running and will set NextStep when it ends; on false no callback comes and the state is
// unchanged.
bool BattleScene::playFateEyes(const Json::Value& step) {
  HeroObject* actor = getHeroByIndex(bs::slotOf(step, "roleIndex"));
  if (!actor) return false;
  const int fateSkill = bs::intOf(step, "fateSkillId");
  // Recorded before anything can fail, so needPlayFateEyes will not ask for this skill again even
  // if no overlay could be made.
  actor->fateSkillsShown.insert(fateSkill);
  const FateSystemPrototype* row = DBTableBase<FateSystemPrototype, int>::findByID(actor->protoId);
  if (!row) return false;
  FateItem found;
  bool any = false;
  for (int index : actor->activeFates) {
    FateItem fate;
    // Among the actor's active fates, the first one of type 3 whose effect value equals the step's
    // fate skill is taken.
    if (row->fateItemByIndex(index, fate) && fate.type == 3 && fate.effect.value == fateSkill) {
      found = fate;
      any = true;
      break;
    }
  }
  if (!any || !parent()) return false;
  FateSkillTransformLayer* overlay = FateSkillTransformLayer::make();
  if (!overlay) return false;
  parent()->addChild(overlay);
  overlay->setFatename(row->getFateName(found.index));
  // Place 0 belongs to the actor; partners fill the places from 1 upwards in slot order.
  if (engine::Texture* eye = scriptTexture("Eye_", bs::tail(actor->skinName, 5))) {
    overlay->setEyeTexture(0, eye);
    overlay->setEyeRarity(0, actor->getRarity());
  }
  // Every partner takes its place, whether its picture loads or not.
  int next = 1;
  for (HeroObject* partner : _heroes) {
    if (!partner || partner == actor || partner->direction != actor->direction || !found.isPartener(partner->protoId))
      continue;
    if (engine::Texture* eye = scriptTexture("Eye_", bs::tail(partner->skinName, 5))) overlay->setEyeTexture(next, eye);
    overlay->setEyeRarity(next, partner->getRarity());
    ++next;
  }
  // The overlay hangs on the parent and can outlive this scene, so the callback holds the scene
  // weakly. The overlay removes itself in either case.
  engine::WeakRef<BattleScene> self(this);
  overlay->startAnimation([self](FateSkillTransformLayer* layer) {
    layer->removeFromParent(true);
    if (BattleScene* scene = self.get()) scene->_state = EBattleState::NextStep;
  });
  return true;
}

// Applies a step that changes buffs and HP without an attack. For the actor, removals run before
// afterAddBuff, so an id in both lists is added last; for targets the additions come first, so
// such an id is removed last.
void BattleScene::playBuffAction(const Json::Value& step) {
  int skill = bs::intOf(step, "skillId");
  HeroObject* hero = getHeroByIndex(bs::slotOf(step, "roleIndex"));
  if (!hero) {
    engine::Log::logf(engine::LogLevel::Warn, "battle", "playBuffAction error: no player at index %d",
                      bs::intOf(step, "roleIndex") - 1);
    return;
  }
  addBuffs(hero, bs::intsOf(step, "beforeAddBuff"), true);
  for (int id : bs::intsOf(step, "afterRemoveBuff")) hero->removeBuff(id);
  addBuffs(hero, bs::intsOf(step, "afterAddBuff"), true);
  if (step.isMember("curHP")) {
    int hp = bs::intOf(step, "curHP");
    // The actor's own entry carries skill 0 and change 0: it only brings HP, maximum and life
    // status up to date, and only if the step gives curHP.
    hero->playBuff({0, 0, hp, bs::intOf(step, "maxHP"), bs::lifeStatusOf(hp)});
  }
  for (const Json::Value& entry : bs::arrayOf(step, "targetRole")) {
    HeroObject* target = getHeroByIndex(bs::slotOf(entry, "targetRoleIndex"));
    if (!target) {
      engine::Log::logf(engine::LogLevel::Warn, "battle", "playBuffAction error: no target at index %d",
                        bs::intOf(entry, "targetRoleIndex") - 1);
      continue;
    }
    addBuffs(target, bs::intsOf(entry, "afterAddBuff"), true);
    for (int id : bs::intsOf(entry, "afterRemoveBuff")) target->removeBuff(id);
    int hp = bs::intOf(entry, "curHP");
    target->playBuff(
        {skill, bs::intOf(entry, "targetLastDamage"), hp, bs::intOf(entry, "maxHP"), bs::lifeStatusOf(hp)});
  }
  engine::Log::logf(engine::LogLevel::Debug, "battle", "play buffAction: %s", styled(step).c_str());
}

// The step itself serves as the role entry. The hero has to be placed first, since the marker, the
// arrival and the HP bar all look it up by slot. The marker gets no rank here; the next
// playOrderUpdate moves it into line.
void BattleScene::playReinforcement(const Json::Value& step) {
  int slot = bs::slotOfSite(addNewHeroNode(step));
  addNewTimeNode(step);
  playHeroComingAction(slot);
  initHeroHPBar(slot);
}

void BattleScene::playHeroComingAction(int slot) {
  HeroObject* hero = getHeroByIndex(slot);
  if (!hero) return;
  engine::Node* site = _sites[static_cast<std::size_t>(slot)];
  engine::Node* arrival = loadCCB("CCBPublish/CCB/AnimationHeroComing.ccbi");
  if (!arrival) return;
  arrival->setPosition(site->contentSize().width / 2, 0);
  site->addChild(arrival);
  // Hidden only once the arrival layout has loaded, so a missing layout leaves the hero in view.
  // The callback after the animation shows it again and holds it weakly, as the hero may be gone
  // by then.
  hero->setVisable(false);
  engine::WeakRef<HeroObject> shown(hero);
  arrival->runMotion(m::sequence({CCAnimationCCB::create(arrival, "Default Timeline"), m::call([shown] {
                                    if (HeroObject* h = shown.get()) h->setVisable(true);
                                  }),
                                  m::removeSelf()}));
}

// Each path leads to NextStep: at once when there is no parent or no dialog, otherwise when the
// dialog completes. Without that the playback would stay on this step.
void BattleScene::playStoryDialog(const Json::Value& step) {
  engine::WeakRef<BattleScene> self(this);
  PvEDialogLayer* dialog = parent() ? PvEDialogLayer::create(bs::intOf(step, "dialogId")) : nullptr;
  if (!dialog) {
    _state = EBattleState::NextStep;
    return;
  }
  dialog->setOnCompleteCallback(CallbackHelper::create([self] {
    if (BattleScene* scene = self.get()) scene->_state = EBattleState::NextStep;
  }));
  parent()->addChild(dialog);
  dialog->show(0);
}

// Decides whether the step earns a kill banner. firstkill takes precedence and counts as 1;
// otherwise lastKill is used and must be at least 1. True means a banner was asked for, even if
// playKillAnimation finds none for that count.
bool BattleScene::checkKills(const Json::Value& step) {
  int kills = 0;
  if (bs::boolOf(step, "firstkill")) {
    kills = 1;
  } else if (step.isObject() && step.isMember("lastKill")) {
    kills = bs::intOf(step, "lastKill");
    if (kills < 1) return false;
  } else {
    return false;
  }
  int killer = bs::intOf(step, "whoKill");
  // Kills by the far side get no banner.
  if (killer > bs::kNearSites) return false;
  HeroObject* hero = getHeroByIndex(bs::slotOfSite(killer));
  playKillAnimation(kills, hero ? hero->getAvatarTex() : nullptr);
  return true;
}

void BattleScene::playKillAnimation(int kills, engine::Texture* avatar) {
  static const char* const banners[] = {"Battle_FirstBlood", "Battle_DoubleKill", "Battle_TripleKill",
                                        "Battle_QuadraKill", "Battle_PentaKill"};
  // The count is used as index kills - 1, so 2 picks Battle_DoubleKill. Counts outside 1 to 5 have
  // no banner and would read past the array.
  if (kills < 1 || kills > 5) return;
  engine::Node* banner = loadCCB(std::string("CCBPublish/CCB/") + banners[kills - 1] + ".ccbi");
  if (!banner) return;
  engine::Node* inner = banner->childByTag(1) ? banner->childByTag(1)->childByTag(1) : nullptr;
  if (inner && avatar)
    for (int tag : {1, 2})
      if (auto* sprite = dynamic_cast<engine::Sprite*>(inner->childByTag(tag))) sprite->setTexture(avatar);
  addChild(banner);
  banner->runMotion(m::sequence({CCAnimationCCB::create(banner, "Default Timeline"), m::removeSelf()}));
}

// Takes down the previous mask and name before adding new ones, so skills in quick succession do
// not pile up.
void BattleScene::playSkillMaskAni(const std::string& name) {
  if (engine::Node* old = _skillMask.get()) old->removeFromParent();
  if (engine::Node* old = _skillName.get()) old->removeFromParent();
  engine::Node* mask = loadCCB("CCBPublish/CCB/BattleSkillMask.ccbi");
  if (mask && _skillMaskRoot) {
    _skillMaskRoot->addChild(mask);
    _skillMask = mask;
  }
  engine::Node* banner = loadCCB("CCBPublish/CCB/BattleSkillName.ccbi");
  if (!banner) return;
  if (auto* label = dynamic_cast<engine::TextHolder*>(banner->childByTag(1))) label->setText(name);
  banner->setPosition(contentSize().width / 2, contentSize().height / 2);
  addChild(banner);
  _skillName = banner;
}

void BattleScene::shakeScreen() {
  if (!_shake) return;
  // The shake runs on the topmost ancestor, so everything in the tree moves, not just the battle
  // layer.
  engine::Node* top = this;
  while (top->parent()) top = top->parent();
  top->runMotion(CCShaker::actionWithDuration(0.1f, 0, 20));
  _shake = false;
}

// Gathers buff ids from steps with event 2, using the same two lists playAction reads. The set
// makes sure a buff used in many steps has its layout loaded once; the loaded nodes are neither
// kept nor shown.
void BattleScene::preLoadResource() {
  std::set<int> ids;
  for (const Json::Value& record : records()) {
    const Json::Value& step = bs::stepOf(record);
    if (bs::intOf(step, "event") != 2) continue;
    for (int id : bs::intsOf(step, "beforeAddBuff")) ids.insert(id);
    for (const Json::Value& entry : bs::arrayOf(step, "targetRole"))
      for (int id : bs::intsOf(entry, "afterAddBuff")) ids.insert(id);
  }
  for (int id : ids) {
    const BuffPrototype* row = DBTableBase<BuffPrototype, int>::findByID(id);
    if (row && bs::isPlainName(row->buffeffect)) loadCCB("CCBPublish/Effect/" + row->buffeffect + ".ccbi");
  }
}
