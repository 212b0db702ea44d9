#pragma once

#include <json/value.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "battle/BattleFateStartData.h"
#include "battle/EBattleState.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/TimelineListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Texture.h"

class BattleTimeNode;
class HeroObject;

// The battle screen (scene 9): replays one server battle script from its opening to its ending animation, step
// by step on a per-frame state machine, then runs the caller's completion callback on the next frame. Started
// through the static inputs below; decides nothing about the fight.
class BattleScene : public engine::InputLayer,
                    public engine::MemberBinder,
                    public engine::ActionBinder,
                    public engine::LayoutLoaded,
                    public engine::TimelineListener,
                    public HasLayoutMembers {
 public:
  static constexpr int kSceneTag = 1;
  static constexpr int kEndingTag = 1001;
  static constexpr int kOverlayZ = 999;
  static constexpr float kDefaultSkipSeconds = 25.0f;
  static constexpr const char* kFallbackLayout = "CCBPublish/CCB/BattleScene_1.ccbi";
  static constexpr const char* kOverlayLayout = "CCBPublish/CCB/BattleUI.ccbi";
  // The frames the battle layouts name (field, bars, markers, buttons, hero placeholders).
  static constexpr const char* kSpriteSheet = "BattleUI.plist";
  static constexpr const char* kSpeedSetting = "BattleSpeed";

  // Static inputs, set by the caller before pushing scene 9.
  static void setBattleRuntimeData(const Json::Value& script) { _battleRuntimeData = script; }
  static void setReason(int reason) { _reason = reason; }
  static void setSceneCCB(const std::string& name) { _sceneCCB = name; }
  static void setTargetRoleInfo(const std::string& name, int level);
  // Retained until the battle exits (null clears).
  static void setCompletedCallBack(CallbackHelper* callback);
  static void setReplaying(bool replaying) { _replaying = replaying; }
  // Forgets the last battle's inputs: script, reason, layout, opponent, callback and the player's heroes.
  static void clearInputs();
  static bool isWin();
  static int winState();

  static const Json::Value& battleRuntimeData() { return _battleRuntimeData; }
  static const std::string& sceneCCB() { return _sceneCCB; }
  static const std::string& targetRoleName() { return _targetRoleName; }
  static int targetRoleLv() { return _targetRoleLv; }
  static bool replaying() { return _replaying; }
  static bool hasCompletedCallBack() { return _completedCallBack != nullptr; }
  static const std::vector<int>& userCardIds() { return _userCardIds; }
  static const std::vector<int>& userSkinIds() { return _userSkinIds; }
  static const std::vector<std::string>& userFates() { return _userFates; }

  // A scene holding the chosen layout (tag 1); an unreadable layout falls back to the first numbered one, and
  // when that fails too the battle ends as soon as it opens.
  static engine::Scene* scene();
  // Stores the script first; a null script plays the packaged opening battle.
  static engine::Scene* scene(const Json::Value& script);
  // The layout path the inputs choose, before any fallback.
  static std::string chooseLayout();
  static std::string chooseLayoutName();

  static BattleScene* create();
  BattleScene();
  ~BattleScene() override;
  bool init() override;

  void onEnterTransitionFinished() override;
  void onExit() override;
  void update(float dt);

  EBattleState::Enum state() const { return _state; }
  int stepIndex() const { return _stepIndex; }
  int battleSpeed() const { return _speed; }
  int maxSpeed() const { return _maxSpeed; }
  float skipDelay() const { return _skipDelay; }
  engine::Node* speedLabel() const { return _speedLabel; }
  engine::Node* opponentPanel() const { return _opponentPanel; }
  engine::Node* opponentLabel() const { return _opponentLabel; }
  engine::Node* skipButton() const { return _skipButton; }
  engine::Node* fateButton() const { return _fateButton; }
  engine::Node* skillMask() const { return _skillMask.get(); }
  engine::Node* skillName() const { return _skillName.get(); }
  const std::vector<BattleFateStartData>& fateStartRows(bool farSide) const {
    return farSide ? _farFateRows : _nearFateRows;
  }
  const std::vector<BattleTimeNode*>& timeNodes() const { return _timeNodes; }

  void initialize();
  void hideAllHeros(bool hide);
  void playStartAnimation();
  void onOpenAnimactionCompleted();
  void setBattleSpeed(int speed);
  void onClickSpeedChange();
  bool needShowSkipButton() const;
  void onClickSkipBattle();
  void skipBattle();
  void checkFate();
  void onBattleEnd();
  void onEndingAnimationCompleted();
  void exitBattle();

  engine::Node* getTeamCenterNode(int index) const;
  engine::Node* getTeamFrontNode(int index) const;
  // The hero of a slot 0 to 11; null for an empty site or any other slot.
  HeroObject* getHeroByIndex(int slot) const;
  BattleTimeNode* getTimeNode(int slot) const;
  engine::Node* getPopupLayer() const { return _popupLayer; }

  // Step playback.
  void initSite();
  int addNewHeroNode(const Json::Value& role);
  void initHeroHPBars();
  void initHeroHPBar(int slot);
  void initTimeNode();
  void addNewTimeNode(const Json::Value& role);
  void sortTimeNodes();
  void updateTimeNodes();
  float getStartTimePosX() const;
  bool HastimeNodeRunning() const;
  void playAction(const Json::Value& step);
  bool needPlayFateEyes(const Json::Value& step) const;
  bool playFateEyes(const Json::Value& step);
  void playBuffAction(const Json::Value& step);
  void playOrderUpdate(const Json::Value& step);
  void playReinforcement(const Json::Value& step);
  void playStoryDialog(const Json::Value& step);
  void playHeroComingAction(int slot);
  bool checkKills(const Json::Value& step);
  void playKillAnimation(int kills, engine::Texture* avatar);
  void playSkillMaskAni(const std::string& name);
  void shakeScreen();
  void preLoadResource();

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }
  CallHandler bindTimelineCall(engine::RefCounted* target, const std::string& name) override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  void onTimelineCompleted(const std::string& name) override;

 private:
  static Json::Value _battleRuntimeData;
  static int _reason;
  static std::string _sceneCCB;
  static std::string _targetRoleName;
  static int _targetRoleLv;
  static CallbackHelper* _completedCallBack;  // retained
  static bool _replaying;
  static std::vector<int> _userCardIds;
  static std::vector<int> _userSkinIds;
  static std::vector<std::string> _userFates;

  const Json::Value& records() const;
  void enterDelay(float seconds, EBattleState::Enum next);
  void dispatch(const Json::Value& step);
  void addOverlay();
  void showSkipButton(bool shown);
  void addBuffs(HeroObject* hero, const std::vector<int>& ids, bool showNames);

  engine::Node* _skillMaskRoot = nullptr;  // not retained: parts of the layout tree
  engine::Node* _teamCenterNode1 = nullptr;
  engine::Node* _teamCenterNode2 = nullptr;
  engine::Node* _teamFrontNode1 = nullptr;
  engine::Node* _teamFrontNode2 = nullptr;
  LayoutMembers _members;

  EBattleState::Enum _state = EBattleState::Idle;
  EBattleState::Enum _afterDelay = EBattleState::NextStep;
  float _delay = 0;
  float _delayed = 0;
  int _stepIndex = 0;
  Json::Value _currentStep;
  std::array<engine::Node*, 12> _sites{};   // not retained: the layout holds them
  std::array<HeroObject*, 12> _heroes{};    // not retained: their sites hold them
  std::vector<BattleTimeNode*> _timeNodes;  // not retained: the bar holds their holders
  engine::Node* _timeBar = nullptr;         // not retained
  std::deque<Json::Value> _openingBuffs;
  std::vector<BattleFateStartData> _nearFateRows;
  std::vector<BattleFateStartData> _farFateRows;
  engine::WeakRef<engine::Node> _skillMask;
  engine::WeakRef<engine::Node> _skillName;
  bool _shake = true;
  int _speed = 1;
  int _maxSpeed = 1;
  engine::Node* _speedLabel = nullptr;  // not retained: parts of the overlay
  engine::Node* _opponentPanel = nullptr;
  engine::Node* _opponentLabel = nullptr;
  engine::Node* _skipButton = nullptr;
  engine::Node* _fateButton = nullptr;
  double _openingTime = -1;
  float _skipDelay = kDefaultSkipSeconds;
  engine::Node* _popupLayer = nullptr;  // not retained: a child of the layer
  bool _layoutMissing = false;
};

class BattleSceneBuilderLoader : public NodeLoader<BattleSceneBuilderLoader, BattleScene, engine::LayerBuilder> {};
