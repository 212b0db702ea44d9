/*
 * Plays a battle script as a state machine that update drives once per frame. The static inputs
 * come first; loading the layout then adds the overlay, and entering the scene sets up heroes and
 * markers. The opening animations end in onOpenAnimactionCompleted, which starts the steps: update
 * takes a record, dispatch plays it, and the wait states hold back the next one. When the records
 * run out, the ending animation leads to exitBattle, which hands control back through the
 * completion callback.
 */
#include "battle/BattleScene.h"

#include <cstdio>

#include "base/JsonFiles.h"
#include "base/LoadCCB.h"
#include "battle/BattleFateStartLayer.h"
#include "battle/BattleScript.h"
#include "battle/BattleTimeNode.h"
#include "battle/GABattleFateLayer.h"
#include "battle/HeroObject.h"
#include "data/DBTableBase.h"
#include "data/User.h"
#include "data/VipPrototype.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Timers.h"
#include "engine/services/Settings.h"
#include "engine/ui/Frames.h"
#include "engine/ui/LabelTapItem.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapMenu.h"
#include "engine/ui/TextHolder.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

namespace bs = battle_script;

// Static, so the inputs outlive the scene. onBattleEnd drops the layout name and the opponent,
// exitBattle the replay flag and the callback; the script and the reason stay until they are set
// again or clearInputs runs.
Json::Value BattleScene::_battleRuntimeData;
int BattleScene::_reason = 0;
std::string BattleScene::_sceneCCB;
std::string BattleScene::_targetRoleName;
int BattleScene::_targetRoleLv = -1;
CallbackHelper* BattleScene::_completedCallBack = nullptr;
bool BattleScene::_replaying = false;
std::vector<int> BattleScene::_userCardIds;
std::vector<int> BattleScene::_userSkinIds;
std::vector<std::string> BattleScene::_userFates;

namespace {

constexpr const char* kLayoutFolder = "CCBPublish/CCB/";
constexpr const char* kOpeningBattle = "Json/battleshow.json";
// Indexed by speed minus one: speed 1 runs at 1.3 and speed 6 at 2.8.
constexpr float kTimeScales[] = {1.3f, 1.6f, 1.9f, 2.2f, 2.5f, 2.8f};

void setText(engine::Node* node, const std::string& text) {
  // The cast of a null node gives null, so a label the overlay lacks is skipped here and callers
  // need no check.
  if (auto* label = dynamic_cast<engine::TextHolder*>(node)) label->setText(text);
}

std::string speedText(int speed) {
  // Fits any int: the "x", up to 11 characters of number and the terminator make 13.
  char text[16];
  std::snprintf(text, sizeof(text), "x%d", speed);
  return text;
}

// A handler for a button or an item node: whichever kind the layout gave.
void onTap(engine::Node* node, engine::RefCounted* target, std::function<void()> fn) {
  if (auto* button = dynamic_cast<engine::PushButton*>(node))
    button->addHandler(
        target, [fn](engine::Node*, unsigned) { fn(); }, engine::ButtonEvent::TouchUpInside);
  else if (auto* item = dynamic_cast<engine::TapItem*>(node))
    item->setHandler(target, [fn](engine::Node*) { fn(); });
}

}  // namespace

void BattleScene::setTargetRoleInfo(const std::string& name, int level) {
  _targetRoleName = name;
  _targetRoleLv = level;
}

void BattleScene::clearInputs() {
  _battleRuntimeData = Json::Value();
  _reason = 0;
  _sceneCCB.clear();
  setTargetRoleInfo(std::string(), -1);
  setCompletedCallBack(nullptr);
  _replaying = false;
  _userCardIds.clear();
  _userSkinIds.clear();
  _userFates.clear();
}

void BattleScene::setCompletedCallBack(CallbackHelper* callback) {
  // Retained before the old one is released, so that passing the callback already held cannot
  // destroy it in between.
  if (callback) callback->retain();
  if (_completedCallBack) _completedCallBack->release();
  _completedCallBack = callback;
}

bool BattleScene::isWin() { return bs::isWin(_battleRuntimeData); }

int BattleScene::winState() { return bs::winState(_battleRuntimeData); }

std::string BattleScene::chooseLayout() { return std::string(kLayoutFolder) + chooseLayoutName() + ".ccbi"; }

std::string BattleScene::chooseLayoutName() {
  std::string name;
  // A name set by the caller wins over the reason.
  if (!_sceneCCB.empty()) {
    name = _sceneCCB;
  } else if (_reason == 2 || _reason == 3 || _reason == 4) {
    name = GameManager::sharedGameManager()->getCurrentBattleField();
  } else if (_reason == 100) {
    name = "BattleScene_Boss";
  } else if (_reason == 10) {
    name = "BattleScene_2";
  } else {
    // Picks one of five layouts, so a draw of 7 gives 7 % 5 + 1 = 3. Two calls may differ, which
    // is why scene() asks once and keeps the name.
    name = "BattleScene_" + std::to_string(engine::Random::shared().next31() % 5 + 1);
  }
  return name;
}

engine::Scene* BattleScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  // Must come before the layout is read, because the battle layouts name frames of this sheet.
  engine::Frames::shared().addSheet(kSpriteSheet);
  std::string name = chooseLayoutName();
  engine::Node* layer = nullptr;
  // The name becomes part of a path, so it has to pass the check first. A layout whose root is not
  // a BattleScene casts to null and takes the fallback as well.
  if (bs::isPlainName(name))
    layer = dynamic_cast<BattleScene*>(loadCCB(std::string(kLayoutFolder) + name + ".ccbi"));
  else
    engine::Log::logf(engine::LogLevel::Warn, "battle", "battle layout missing: name is not plain");
  if (!layer) layer = dynamic_cast<BattleScene*>(loadCCB(kFallbackLayout));
  if (!layer) {
    engine::Log::logf(engine::LogLevel::Error, "battle", "no battle layout: the battle ends at once");
    // An empty layer still goes through onEnterTransitionFinished, where the flag leads straight
    // to onBattleEnd, so the caller's callback runs even without a layout.
    BattleScene* empty = create();
    empty->_layoutMissing = true;
    layer = empty;
  }
  scene->addChild(layer, 0, kSceneTag);
  return scene;
}

engine::Scene* BattleScene::scene(const Json::Value& script) {
  if (script.isNull()) {
    Json::Value opening;
    if (!loadJsonFile(kOpeningBattle, opening))
      engine::Log::logf(engine::LogLevel::Error, "battle", "cannot read %s", kOpeningBattle);
    setBattleRuntimeData(opening);
  } else {
    setBattleRuntimeData(script);
  }
  return scene();
}

BattleScene* BattleScene::create() { return engine::makeAutoreleased<BattleScene>(); }

BattleScene::BattleScene() {
  _members.add("_skillMaskRoot", &_skillMaskRoot);
  _members.add("_teamCenterNode1", &_teamCenterNode1);
  _members.add("_teamCenterNode2", &_teamCenterNode2);
  _members.add("_teamFrontNode1", &_teamFrontNode1);
  _members.add("_teamFrontNode2", &_teamFrontNode2);
}

BattleScene::~BattleScene() { engine::Log::logf(engine::LogLevel::Debug, "battle", "BattleScene destruction"); }

bool BattleScene::init() {
  if (!engine::InputLayer::init()) return false;
  _state = EBattleState::Idle;
  _stepIndex = 0;
  _shake = true;
  // A negative time means the opening is not over; needShowSkipButton and the fate layer's
  // callback both test for it.
  _openingTime = -1;
  const VipPrototype* vip = DBTableBase<VipPrototype, int>::findByID(User::Self()->vipLevel);
  // The seconds before skipping is offered come from the player's VIP row, or from the default
  // when there is no row.
  _skipDelay = vip ? static_cast<float>(vip->skiptime) : kDefaultSkipSeconds;
  return true;
}

bool BattleScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::CallHandler BattleScene::bindTimelineCall(engine::RefCounted* target, const std::string& name) {
  // An empty handler is returned for any other target or name.
  if (target != static_cast<engine::RefCounted*>(this) || name != "shakeScreen") return {};
  return [this] { shakeScreen(); };
}

void BattleScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  addOverlay();
  preLoadResource();
  engine::Node* popups = engine::Node::create();
  popups->setContentSize(contentSize());
  popups->setAnchor(engine::Point(0, 0));
  popups->setPosition(0, 0);
  addChild(popups);
  _popupLayer = popups;
}

void BattleScene::addOverlay() {
  engine::Node* overlay = loadCCB(kOverlayLayout);
  if (!overlay) {
    engine::Log::logf(engine::LogLevel::Warn, "battle", "battle overlay missing: %s", kOverlayLayout);
  } else {
    _speedLabel = overlay->childByTag(1);
    _opponentPanel = overlay->childByTag(2);
    // A missing panel leaves the label null too, so the check below need not test the panel
    // itself.
    _opponentLabel = _opponentPanel ? _opponentPanel->childByTag(1) : nullptr;
    engine::Node* fateHolder = overlay->childByTag(3);
    _fateButton = fateHolder ? fateHolder->childByTag(1) : nullptr;
    _skipButton = overlay->childByTag(4);
    if (!_speedLabel || !_opponentLabel || !_fateButton || !_skipButton) logBindingFailure();
  }
  if (_speedLabel) {
    if (GameManager::sharedGameManager()->checkFunctionIsLock("battle-speed-change", false)) {
      _speedLabel->setVisible(false);
    } else {
      // Holds a reference while the label moves from its parent into the tap item; without it, the
      // removal could free the label. The parent and the position are read before the removal for
      // the same reason: they are needed afterwards.
      engine::Retained<engine::Node> label = _speedLabel;
      engine::Node* parent = label->parent();
      engine::Point at = label->position();
      label->removeFromParent(false);
      engine::LabelTapItem* item =
          engine::LabelTapItem::create(label.get(), this, [this](engine::Node*) { onClickSpeedChange(); });
      // Label and item sit at zero and the menu takes the old position, so the text stays where
      // the layout put it.
      label->setPosition(0, 0);
      item->setPosition(0, 0);
      engine::TapMenu* menu = engine::TapMenu::create({item});
      menu->setPosition(at);
      parent->addChild(menu);
    }
  }
  if (overlay) addChild(overlay, kOverlayZ);

  _maxSpeed = User::Self()->isNull() ? 1 : User::Self()->getFightRateMax();
  _speed = engine::Settings::shared().getInt(User::Self()->makeKey(kSpeedSetting), 1);
  setText(_speedLabel, speedText(_speed));

  setText(_opponentLabel, "");
  const Json::Value& script = _battleRuntimeData;
  // snprintf cuts a longer text to 255 bytes plus the terminator.
  char text[256];
  // The script's own opponent comes first, then the one set by the caller, whose level must be
  // above 0, so the default of -1 does not count. With neither, the panel is hidden.
  if (script.isObject() && script.isMember("roleName") && script.isMember("roleLv")) {
    std::snprintf(text, sizeof(text), "%s Lv:%d", bs::textOf(script, "roleName").c_str(), bs::intOf(script, "roleLv"));
    setText(_opponentLabel, text);
  } else if (!_targetRoleName.empty() && _targetRoleLv > 0) {
    std::snprintf(text, sizeof(text), "%s Lv:%d", _targetRoleName.c_str(), _targetRoleLv);
    setText(_opponentLabel, text);
  } else if (_opponentPanel) {
    _opponentPanel->setVisible(false);
  }

  if (_skipButton) {
    onTap(_skipButton, this, [this] { onClickSkipBattle(); });
    // Hidden until update finds that skipping is allowed.
    _skipButton->setVisible(false);
  }
  if (_fateButton) onTap(_fateButton, this, [this] { checkFate(); });
}

void BattleScene::onEnterTransitionFinished() {
  engine::InputLayer::onEnterTransitionFinished();
  // Returns before initialize, so update is never scheduled for an empty layer.
  if (_layoutMissing) {
    onBattleEnd();
    return;
  }
  initialize();
  setBattleSpeed(_speed);
  if (engine::Timelines* timelines = engine::Timelines::of(this))
    if (timelines->has("Hide")) timelines->run("Hide");
  // The heroes stay hidden from initialize until this timer fires.
  after("BattleScene::playStartAnimation", 0.2f, [this](float) { playStartAnimation(); });
}

void BattleScene::initialize() {
  for (int slot = 0; slot < bs::kSites; ++slot) {
    _heroes[static_cast<std::size_t>(slot)] = nullptr;
    // A site's tag is its slot plus one: slot 0 is tag 1.
    engine::Node* site = childByTag(slot + 1);
    _sites[static_cast<std::size_t>(slot)] = site;
    if (!site) continue;
    for (int tag : {1, 2})
      if (engine::Node* part = site->childByTag(tag)) part->setVisible(false);
  }
  initSite();
  initTimeNode();
  everyFrame("BattleScene::update", [this](float dt) { update(dt); });
  hideAllHeros(true);
}

void BattleScene::hideAllHeros(bool hide) {
  for (HeroObject* hero : _heroes)
    if (hero) hero->setVisible(!hide);
}

void BattleScene::playStartAnimation() {
  hideAllHeros(false);
  engine::Timelines* timelines = engine::Timelines::of(this);
  // Without a "Start" timeline nothing would report completion, so the steps begin directly.
  if (!timelines || !timelines->has("Start")) {
    onOpenAnimactionCompleted();
    return;
  }
  // Set before the run so that the completion cannot be missed.
  timelines->setListener(this);
  timelines->run("Start");
}

void BattleScene::onTimelineCompleted(const std::string& name) {
  if (name != "Start") return;
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->setListener(nullptr);
  // The fate layer becomes a sibling of this one, so it is not built without a parent. If it or
  // its timeline is missing, the battle goes on without it.
  BattleFateStartLayer* fates = parent() ? BattleFateStartLayer::make(_nearFateRows, _farFateRows) : nullptr;
  engine::Timelines* fateTimelines = fates ? engine::Timelines::of(fates) : nullptr;
  if (!fateTimelines || !fateTimelines->has(BattleFateStartLayer::kTimeline)) {
    onOpenAnimactionCompleted();
    return;
  }
  parent()->addChild(fates, kOverlayZ);
  // Weak references, because the scene or the fate layer may be gone when the timeline ends.
  engine::WeakRef<BattleScene> self(this);
  engine::WeakRef<engine::Node> shown(fates);
  fateTimelines->setCompletedCallback(fates, [self, shown] {
    if (engine::Node* layer = shown.get()) layer->setVisible(false);
    if (BattleScene* scene = self.get())
      if (scene->_state == EBattleState::Idle && scene->_openingTime < 0) scene->onOpenAnimactionCompleted();
  });
  fates->setPlayAnimation();
}

void BattleScene::onOpenAnimactionCompleted() {
  initHeroHPBars();
  _openingTime = engine::Clock::wallSeconds();
  _openingBuffs.clear();
  // Gathers the buff steps that come before the first action, so they can be played together.
  for (const Json::Value& record : records()) {
    const Json::Value& step = bs::stepOf(record);
    int event = bs::intOf(step, "event");
    if (event == 2) break;
    if (event == 4) _openingBuffs.push_back(step);
  }
  if (!_openingBuffs.empty()) {
    // Counts the gathered steps as read: with events 4, 4, 2 the index moves from 0 to 2, which is
    // the action.
    _stepIndex += static_cast<int>(_openingBuffs.size());
    _state = EBattleState::OpeningBuffs;
  } else {
    _state = EBattleState::NextStep;
  }
}

const Json::Value& BattleScene::records() const { return bs::arrayOf(_battleRuntimeData, "value"); }

void BattleScene::enterDelay(float seconds, EBattleState::Enum next) {
  _afterDelay = next;
  _delay = seconds;
  // Reset here because update adds each frame's time to it.
  _delayed = 0;
  _state = EBattleState::Delay;
}

void BattleScene::showSkipButton(bool shown) {
  if (_skipButton) _skipButton->setVisible(shown);
}

void BattleScene::update(float dt) {
  if (_battleRuntimeData.isNull()) return;
  // Skipping overwrites the state, so it is offered only in states that update itself moves on. In
  // the others, such as WaitCallback and Ending, a callback decides what comes next.
  switch (_state) {
    case EBattleState::WaitTimeNodes:
    case EBattleState::WaitHeroes:
    case EBattleState::NextStep:
    case EBattleState::AfterAction:
    case EBattleState::Delay:
    case EBattleState::OpeningBuffs:
      showSkipButton(needShowSkipButton());
      break;
    default:
      showSkipButton(false);
  }
  switch (_state) {
    case EBattleState::WaitTimeNodes:
      // After an action the states run WaitHeroes, WaitTimeNodes, AfterAction and NextStep, moving
      // at most one state per frame.
      if (!HastimeNodeRunning()) _state = EBattleState::AfterAction;
      break;
    case EBattleState::WaitHeroes: {
      bool busy = false;
      for (HeroObject* hero : _heroes) busy = busy || (hero && hero->isBusy());
      if (!busy) _state = EBattleState::WaitTimeNodes;
      break;
    }
    case EBattleState::NextStep: {
      const Json::Value& list = records();
      if (_stepIndex >= 0 && _stepIndex < static_cast<int>(list.size())) {
        // Kept as a copy, since AfterAction looks at the step again in a later frame.
        _currentStep = bs::stepOf(list[static_cast<Json::ArrayIndex>(_stepIndex)]);
        // Advanced before dispatch, which may step back to have the same record read again.
        ++_stepIndex;
        dispatch(_currentStep);
      } else {
        sortTimeNodes();
        updateTimeNodes();
        onBattleEnd();
        // The ending timeline's callback acts only in this state.
        _state = EBattleState::Ending;
      }
      break;
    }
    case EBattleState::AfterAction:
      // Kills are not checked after an order update. When checkKills reports something, the next
      // step waits one second.
      if (_currentStep.isNull() || bs::intOf(_currentStep, "event") == 5 || !checkKills(_currentStep))
        _state = EBattleState::NextStep;
      else
        enterDelay(1.0f, EBattleState::NextStep);
      break;
    case EBattleState::Delay:
      _delayed += dt;
      if (_delayed >= _delay) _state = _afterDelay;
      break;
    case EBattleState::OpeningBuffs:
      while (!_openingBuffs.empty()) {
        // Copied before the pop, which destroys the element in the queue.
        Json::Value step = _openingBuffs.front();
        _openingBuffs.pop_front();
        playBuffAction(step);
      }
      // One pause covers all the opening buffs, as they are started in the same frame.
      enterDelay(0.8f, EBattleState::NextStep);
      break;
    case EBattleState::Ending:
    case EBattleState::WaitCallback:
    case EBattleState::Idle:
      break;
  }
}

void BattleScene::dispatch(const Json::Value& step) {
  switch (bs::intOf(step, "event")) {
    case 2:
      if (needPlayFateEyes(step) && playFateEyes(step)) {
        // Undoes the advance made by update so that the action is read again after the fate
        // animation: record 4 had moved the index to 5, and this puts it back to 4.
        --_stepIndex;
        _state = EBattleState::WaitCallback;
      } else {
        playAction(step);
        _state = EBattleState::WaitHeroes;
      }
      break;
    case 4:
      playBuffAction(step);
      _state = EBattleState::WaitHeroes;
      break;
    case 5:
      playOrderUpdate(step);
      // Skips the wait for heroes and waits for the markers alone.
      _state = EBattleState::WaitTimeNodes;
      break;
    case 6:
      playReinforcement(step);
      enterDelay(2.0f, EBattleState::NextStep);
      break;
    case 7:
      // Set before the call, so that a state the dialog sets at once is not overwritten.
      _state = EBattleState::WaitCallback;
      playStoryDialog(step);
      break;
    default:
      // An unknown step costs one frame.
      break;
  }
}

void BattleScene::setBattleSpeed(int speed) {
  // Any speed outside the table leaves the time scale as it was.
  if (speed < 1 || speed > 6) return;
  engine::Timers::shared().setTimeScale(kTimeScales[speed - 1]);
}

void BattleScene::onClickSpeedChange() {
  ++_speed;
  // Wraps at the player's own limit: with a maximum of 3, the taps go 1, 2, 3, 1.
  if (_speed > _maxSpeed) _speed = 1;
  setBattleSpeed(_speed);
  engine::Settings::shared().setInt(User::Self()->makeKey(kSpeedSetting), _speed);
  engine::Settings::shared().flush();
  setText(_speedLabel, speedText(_speed));
}

bool BattleScene::needShowSkipButton() const {
  // A replay can be skipped from the start.
  if (_replaying) return true;
  if (_openingTime < 0) return false;
  // Whole seconds are compared, and strictly: with a delay of 25, the button is due at 26 seconds,
  // as 25.9 is cut to 25.
  auto whole = static_cast<long long>(engine::Clock::wallSeconds() - _openingTime);
  return static_cast<double>(whole) > _skipDelay;
}

void BattleScene::onClickSkipBattle() {
  skipBattle();
  showSkipButton(false);
}

void BattleScene::skipBattle() {
  // An index past the last record makes the next update take its ending branch, and the new state
  // drops any wait in progress. The remaining steps are not played.
  _stepIndex = static_cast<int>(records().size());
  _state = EBattleState::NextStep;
}

void BattleScene::checkFate() {
  if (GameManager::sharedGameManager()->checkFunctionIsLock("fate-detail", true)) return;
  GABattleFateLayer* list = GABattleFateLayer::make();
  if (!list) return;
  addChild(list, kOverlayZ);
  list->show();
}

void BattleScene::onBattleEnd() {
  // Cleared because a name left here would win over the next battle's reason in chooseLayoutName.
  _sceneCCB.clear();
  _targetRoleName.clear();
  _targetRoleLv = -1;
  showSkipButton(false);
  const char* layout =
      bs::winState(_battleRuntimeData) != 0 ? "CCBPublish/CCB/BattleEnd_Victory" : "CCBPublish/CCB/BattleEnd_Lose";
  engine::LayoutReader reader(engine::BuilderRegistry::shared());
  engine::Node* ending = _layoutMissing ? nullptr : reader.read(layout, this);
  engine::Timelines* timelines = ending ? engine::Timelines::of(ending) : nullptr;
  // With no timeline there is no completion to wait for, so the battle is finished right away.
  if (!timelines || timelines->names().empty()) {
    if (!_layoutMissing)
      engine::Log::logf(engine::LogLevel::Warn, "battle", "ending layout without a timeline: %s", layout);
    onEndingAnimationCompleted();
    return;
  }
  addChild(ending, 10, kEndingTag);
  engine::WeakRef<BattleScene> self(this);
  timelines->setCompletedCallback(ending, [self] {
    if (BattleScene* scene = self.get())
      if (scene->_state == EBattleState::Ending) scene->onEndingAnimationCompleted();
  });
  // Started by hand only if the layout has not begun a timeline of its own.
  if (timelines->running().empty()) timelines->run(timelines->names().front());
}

void BattleScene::onEndingAnimationCompleted() {
  _state = EBattleState::Idle;
  removeChildByTag(kEndingTag);
  exitBattle();
}

void BattleScene::exitBattle() {
  // Done before the callback check, so the replay flag is cleared even when nobody waits for the
  // end.
  _replaying = false;
  if (!_completedCallBack) return;
  _completedCallBack->scheduleOnce();
  // Gives back the reference taken in setCompletedCallBack. With the pointer null, a second call
  // does nothing.
  _completedCallBack->release();
  _completedCallBack = nullptr;
}

void BattleScene::onExit() {
  hideAllHeros(true);
  engine::InputLayer::onExit();
  // The scale belongs to the shared timers, so without this the scenes that follow would keep the
  // battle's speed.
  engine::Timers::shared().setTimeScale(1.0f);
}

engine::Node* BattleScene::getTeamCenterNode(int index) const {
  // Any index other than 0 or 1 gives null.
  return index == 0 ? _teamCenterNode1 : index == 1 ? _teamCenterNode2 : nullptr;
}

engine::Node* BattleScene::getTeamFrontNode(int index) const {
  return index == 0 ? _teamFrontNode1 : index == 1 ? _teamFrontNode2 : nullptr;
}

HeroObject* BattleScene::getHeroByIndex(int slot) const {
  return slot >= 0 && slot < bs::kSites ? _heroes[static_cast<std::size_t>(slot)] : nullptr;
}

BattleTimeNode* BattleScene::getTimeNode(int slot) const {
  // The list must not hold null, as every entry visited is read. A slot without a marker gives
  // null.
  for (BattleTimeNode* marker : _timeNodes)
    if (marker->getSlotIndex() == slot) return marker;
  return nullptr;
}
