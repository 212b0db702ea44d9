#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "battle/BattleTimeNode.h"
#include "battle/BuffResult.h"
#include "battle/EHeroLifeStatus.h"
#include "battle/SkillResult.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/TimelineListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/Sprite.h"

class BattleScene;
class BuffEffectNode;

// One hero on the battle field, the root of its own layout: the layout's timelines call back into it to move
// the hero, throw its effects and land its hits; it shows its HP, pop-ups and buffs. Busy while it acts.
class HeroObject : public engine::InputLayer,
                   public engine::MemberBinder,
                   public engine::ActionBinder,
                   public engine::LayoutLoaded,
                   public engine::TimelineListener,
                   public HasLayoutMembers {
 public:
  static constexpr int kEquipReviveBuff = 95121;
  static constexpr float kWatchdogSeconds = 3.0f;

  static HeroObject* create();
  HeroObject();
  bool init() override;

  // Set-up by the scene.
  void setAvatar(engine::Texture* texture);
  void setRarity(int rarity);
  void setHeroRoot(engine::Node* root) { _heroRoot = root; }
  void setEffectRoot(engine::Node* root) { _effectRoot = root; }
  void setRoot(engine::Node* site) { _siteNode = site; }
  void setBattleScene(BattleScene* scene) { _battleScene = scene; }
  void setTimeNode(BattleTimeNode* marker) { _timeNode = marker; }
  void setHpProgressTimer(engine::ProgressFill* bar, engine::Node* frame);
  void updateHpProgress();

  // The role's fields.
  int protoId = 0;
  std::string skinName;
  std::string soundKey;
  int hp = 0;
  int maxHp = 0;
  int direction = 0;
  int site = 0;
  int normalSkillId = 0;
  int currentSkillId = 0;
  int drainedHp = 0;
  std::vector<int> activeFates;
  std::set<int> fateSkillsShown;

  // Per action.
  void clearSkillResult() { _results.clear(); }
  void clearTarget() { _targets.clear(); }
  void setAttackNum(int hits) { _hitCount = hits; }
  int attackNum() const { return _hitCount; }
  void addTarget(HeroObject* target) { _targets.push_back(target); }
  void addSkillResult(const SkillResult& result) { _results.push_back(result); }
  std::size_t queuedResults() const { return _results.size(); }
  void playAttack();
  void playSkill();
  void addBuff(int buffId);
  void removeBuff(int buffId);
  void clearAllBuff();
  void playBuffNameEffect(const std::vector<int>& buffIds);
  void playBuff(const BuffResult& result);
  // Shows or hides the hero and its HP bar.
  virtual void setVisable(bool visible);

  int getRarity() const { return _rarity; }
  EHeroLifeStatus::Enum getLifeStatus() const { return _lifeStatus; }
  void setLifeStatus(EHeroLifeStatus::Enum status) { _lifeStatus = status; }
  // Dead only: a soul is not dead.
  bool isDead() const { return _lifeStatus == EHeroLifeStatus::Dead; }
  bool isBusy() const { return _busy; }
  engine::Texture* getAvatarTex() const;
  engine::Node* getHeroRoot() const { return _heroRoot; }
  engine::Node* getSiteNode() const { return _siteNode; }
  BattleTimeNode* getTimeNode() const { return _timeNode.get(); }
  engine::ProgressFill* hpBar() const { return _hpBar; }
  bool hasBuff(int buffId) const { return _buffs.count(buffId) != 0; }
  // The effect node of a held buff, or null.
  BuffEffectNode* buffNode(int buffId) const;

  // Timeline call targets.
  void _movetoTarget();
  void _moveBack();
  void _movetoTargetCenter();
  void _movetoTargetFront();
  void _fireEffect();
  void _fireEffectTo(HeroObject* target);
  void _placeEffect();
  void _placeEffectTo(HeroObject* target);
  void _placeEffectOnTgtCenter();
  void _placeEffectOnTgtFront();
  void _boundMove();
  void _fireBoundEffect();
  void _fireBomb();
  engine::Node* _createEffect();
  void _finishActions();
  void _checkIsSleep();
  void _playDrains();
  void _playHit();
  void playIdle();
  void playDead();
  void playSoul();
  void playRevive();
  void playEquipRevive();

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  bool bindCustom(engine::RefCounted* target, const std::string& name, const engine::CustomValue& value) override;
  const LayoutMembers& layoutMembers() const override { return _members; }
  bool onAssignCCBCustomProperty(const std::string& name, const engine::CustomValue& value);
  CallHandler bindTimelineCall(engine::RefCounted* target, const std::string& name) override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  void onTimelineCompleted(const std::string& name) override;
  void onEnter() override;
  void onExit() override;

  std::string attackEffectCCB;
  std::string skillEffectCCB;
  float effectMoveDuration = 0.5f;
  float moveToDuration = 0.2f;
  float moveBackDuration = 0.1f;

 private:
  // Runs the timeline when the layout has it.
  bool play(const char* name);
  void hitAll();
  // One of the effects of a pass has landed; the pass ends with its last.
  void effectLanded();
  void startEffects(std::size_t count);
  // A pop-up layout with its number, on the scene's pop-up layer below the site, gone after 2 s.
  void showPopup(const char* layout, const std::string& text);
  engine::Node* teamNode(bool front) const;
  engine::Point inParentOf(engine::Node* moving, engine::Node* to) const;
  engine::Point home() const;
  engine::Node* effectHolder(engine::Node* effect, engine::Node* parent);

  engine::Sprite* _heroImage = nullptr;  // not retained: parts of the layout tree
  engine::Sprite* _maskImage = nullptr;
  LayoutMembers _members;
  std::vector<SkillResult> _results;
  std::vector<HeroObject*> _targets;  // not retained: heroes live as long as the scene
  std::map<int, engine::Retained<BuffEffectNode>> _buffs;
  engine::Node* _heroRoot = nullptr;          // not retained: the site node holds it
  engine::Node* _effectRoot = nullptr;        // not retained: the site node holds it
  engine::Node* _siteNode = nullptr;          // not retained: the scene layout holds it
  BattleScene* _battleScene = nullptr;        // not retained: outlives its heroes
  engine::WeakRef<BattleTimeNode> _timeNode;  // the order bar holds it; a dead hero's marker leaves
  engine::ProgressFill* _hpBar = nullptr;
  engine::Node* _hpFrame = nullptr;
  int _rarity = 0;
  int _hitCount = 1;
  bool _busy = false;
  std::size_t _effectsInFlight = 0;
  EHeroLifeStatus::Enum _lifeStatus = EHeroLifeStatus::Alive;
};

class HeroObjectBuilderLoader : public NodeLoader<HeroObjectBuilderLoader, HeroObject, engine::LayerBuilder> {};
