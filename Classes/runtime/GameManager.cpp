/*
 * Runs the client's shared services behind one lazily made manager: it switches scenes by id,
 * shows boxes and a spinner, checks server replies and keeps the player's data current. A replace
 * or push passes the function lock, takes a scene from the installed factory, wraps it in a
 * transition, changes the stack, then settles music, tutorial and current id. Player data arrives
 * through the session check, the timed notice poll and the role push; each merges it into User and
 * posts kRoleUpdated, the last two after diffing it for events. setSceneFactory must run before
 * the first switch, or no scene is made.
 */
#include "runtime/GameManager.h"

#include <climits>
#include <cstdio>
#include <utility>

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/JsonFiles.h"
#include "base/StringUtil.h"
#include "data/DBTableBase.h"
#include "data/L10NPrototype.h"
#include "data/MapPrototype.h"
#include "data/User.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/TouchRouter.h"
#include "engine/net/HttpService.h"
#include "engine/scene/Stage.h"
#include "engine/services/Audio.h"
#include "engine/services/Notifier.h"
#include "engine/services/Settings.h"
#include "net/GameHttpObject.h"
#include "net/JsonResponse.h"
#include "net/ServletForm.h"
#include "net/WebSocketDelegate.h"
#include "runtime/CCActivityIndicator.h"
#include "runtime/ErrorDialog.h"
#include "runtime/FunctionLock.h"
#include "runtime/GameEventManager.h"
#include "runtime/GemNotEnoughDialog.h"
#include "runtime/HintDialog.h"
#include "runtime/LoadingScene.h"
#include "runtime/MusicChoice.h"
#include "runtime/NativeHelper.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/SceneRules.h"
#include "runtime/TransitionFadeEx.h"
#include "runtime/WebScene.h"

namespace {

constexpr float kTransitionSeconds = 0.66f;
constexpr const char* kMusicSetting = "EnableMusic";
constexpr const char* kSoundSetting = "EnableSound";
constexpr const char* kHudHeroPrefix = "HudHeroSitePosPrefix";
constexpr const char* kLastZoneSetting = "LastLoginServerID";
// The reply code that both response checks treat as a lost session: its box leads back to login
// and the caller's own callback is dropped.
constexpr int kLostSession = 5;

int tagOf(const engine::Scene* scene) { return scene ? scene->tag() : -1; }

engine::Scene* runningScene() { return engine::Stage::shared().running(); }

// The "errorCode" object's integer "code", or fallback when it is absent or of another type.
int errorCodeOf(const Json::Value& reply, int fallback) {
  // jsoncpp refuses a string key on a value that is neither an object nor null, so both levels are
  // tested before they are indexed.
  if (!reply.isObject() || !reply["errorCode"].isObject()) return fallback;
  const Json::Value& code = reply["errorCode"]["code"];
  return code.isInt() ? code.asInt() : fallback;
}

std::string errorDescOf(const Json::Value& reply) {
  if (!reply.isObject() || !reply["errorCode"].isObject()) return std::string();
  const Json::Value& desc = reply["errorCode"]["desc"];
  return desc.isString() ? desc.asString() : std::string();
}

// Parses a copy of the body, so one response can be read twice: checkResponse parses it first and
// the completion handler parses it again.
bool parseBody(const engine::HttpResult& response, Json::Value& out) {
  std::vector<char> bytes(response.body().begin(), response.body().end());
  return readJsonData(&bytes, out);
}

// Empty when the hook is not installed, which checkSession and fetchNotices read as having no
// session.
std::string sessionId() {
  RuntimeLinks& links = RuntimeLinks::shared();
  return links.sessionId ? links.sessionId() : std::string();
}

std::string servletUrl(const char* servlet) {
  RuntimeLinks& links = RuntimeLinks::shared();
  return links.servletUrl ? links.servletUrl(servlet) : std::string();
}

void connectChannel() {
  RuntimeLinks& links = RuntimeLinks::shared();
  if (links.connectChannel) links.connectChannel();
}

// Looks the manager up when the box is confirmed instead of capturing a pointer, so it holds no
// manager that a purge may have released meanwhile.
CallbackHelper* returnToLoginCallback() {
  return CallbackHelper::create([] { GameManager::sharedGameManager()->returnToLogin(); });
}

}  // namespace

namespace {
GameManager* sharedManager = nullptr;  // made on first use
}  // namespace

GameManager* GameManager::sharedGameManager() {
  // The pointer is set before init() runs, so anything init() reaches that asks for the shared
  // manager gets this one and does not start a second.
  if (!sharedManager) {
    sharedManager = new GameManager();
    sharedManager->init();
  }
  return sharedManager;
}

void GameManager::purgeSharedManager() {
  if (!sharedManager) return;
  NativeHelper::refresh();  // the Java side's last copies are of the game as it is now
  NativeHelper::stop();     // its refresh would make the manager again; the next one starts it anew
  // Everything that still points at the manager is undone before the release: the poll timer,
  // whose callback captures it, the channel listener and the user context.
  GameManager* manager = std::exchange(sharedManager, nullptr);
  engine::Timers::shared().cancelAll(manager);
  WebSocketDelegate::share()->unlisten("CSN_Role", manager, &GameManager::onSyncRoleData);
  // The context is a member of the manager and goes with it. It is cleared only while it is still
  // this manager's, so a context set by someone else stays in place.
  if (&User::context() == &manager->_userContext) User::setContext(nullptr);
  manager->release();
}

// Defined here because the header only forward-declares the classes held by _spinner and
// _webScene.
GameManager::~GameManager() = default;

bool GameManager::init() {
  _enteredGame = false;
  _fetchNoticesEnabled = false;
  _currentSceneId = -1;
  _pendingNotice.reset();
  _regionId = 0;
  _mapId = 0;
  _challengeAreaPage = 0;
  exploreCameraStartDelay = 0.4f;
  exploreStepPreDelay = 0;
  exploreStepMoveTime = 0.275f;
  exploreStepPostDelay = 0;
  exploreCameraMoveTime = 0.275f;
  exploreCameraPostDelay = 0;
  User::setContext(&_userContext);
  engine::HttpService::shared().setTimeouts(10, 10);
  // A missing or unreadable file leaves its table null: no music, no locks, no hero sounds, no weather.
  if (!loadJsonFile("BGMConfig.json", _bgmTable)) _bgmTable = Json::Value();
  if (!loadJsonFile("RegionEnvironmentConfig.json", _regionEnvironment)) _regionEnvironment = Json::Value();
  if (!loadJsonFile("functionLockConfig.json", _lockTable)) _lockTable = Json::Value();
  if (!loadJsonFile("HeroSFXConfig.json", _heroSfxTable)) _heroSfxTable = Json::Value();
  // Registered under this manager so that cancelAll in purgeSharedManager finds it. The timer
  // ticks from the start, in the game or not; the guards in fetchNotices decide whether a tick
  // sends anything.
  engine::Timers::shared().schedule(this, "GameManager::fetchNotices", kNoticePollSeconds,
                                    [this](float dt) { fetchNotices(dt); });
  // Reads the stored switch and applies it again, which sets the audio volume to match. On a first
  // run this also stores the default, on.
  enableBGM(isBGMEnable());
  enableSound(isSoundEnable());
  WebSocketDelegate::share()->listen("CSN_Role", this, &GameManager::onSyncRoleData);
  // The Java side reads the zone and cluster ids from copies kept fresh each frame.
  NativeHelper::start();
  // The handler captures nothing and looks the manager up on each call, so it goes on working
  // after a purge.
  GameHttpObject::setSessionLostHandler([](const std::string& desc) {
    GameManager::sharedGameManager()->showMessageBox(
        desc, CallbackHelper::create([] { GameManager::sharedGameManager()->returnToLogin(); }), -1);
  });
  return true;
}

namespace {
// Kept outside the manager, so the installed factory outlives a purge and serves the next manager
// too.
GameManager::SceneFactory sceneFactory = nullptr;
}  // namespace

void GameManager::setSceneFactory(SceneFactory factory) { sceneFactory = factory; }

engine::Scene* GameManager::createSceneWithID(int id) { return sceneFactory ? sceneFactory(id) : nullptr; }

// Null tells the caller to show the scene itself, without a wrapper.
engine::Scene* GameManager::createTransitionScene(int transition, engine::Scene* scene) {
  switch (transition) {
    case kTransitionNone:
      return nullptr;
    case kTransitionFade:
    case kTransitionFadeBack:
      return TransitionFadeEx::create(kTransitionSeconds, scene);
    case kTransitionPageForward:
      return engine::PageTurnTransition::create(kTransitionSeconds, scene, false);
    case kTransitionPageBackward:
      return engine::PageTurnTransition::create(kTransitionSeconds, scene, true);
    // Any other number ends up behind the loading scene, so an unknown transition is not an error.
    default:
      return LoadingScene::create(scene);
  }
}

// Returns what goes on the stack, which may be the transition. The switching methods keep the
// inner scene for the tutorial and as their own result.
engine::Scene* GameManager::wrap(int id, int transition, engine::Scene* scene) {
  scene->setTag(id);
  engine::Scene* shown = createTransitionScene(transition, scene);
  if (!shown) return scene;
  // The transition stands for the scene on the stack until it hands over.
  shown->setTag(id);
  return shown;
}

// For the first scene only: it checks no function lock and leaves the music alone, unlike the
// other switches.
engine::Scene* GameManager::runSceneWithID(int id, int transition) {
  engine::Scene* scene = createSceneWithID(id);
  if (!scene) return nullptr;
  engine::Stage::shared().runFirst(wrap(id, transition, scene));
  playTutorialWhenNeeded(scene);
  _currentSceneId = id;
  return scene;
}

// The shared body of both replace methods. A locked id or one that makes no scene returns null
// before the stack, the music or the current id has changed.
engine::Scene* GameManager::switchTo(int id, int transition, bool root) {
  if (checkFunctionIsLock(static_cast<SCENE_ID>(id), true)) return nullptr;
  engine::Stage& stage = engine::Stage::shared();
  // Read before the stack changes, because the choice of music depends on the scene being left.
  // During a transition the top is the wrapper, which is why wrap tags that as well.
  int left = tagOf(stage.top());
  engine::Scene* scene = createSceneWithID(id);
  if (!scene) return nullptr;
  engine::Scene* shown = wrap(id, transition, scene);
  if (root)
    stage.popToRootAndReplace(shown);
  else
    stage.replace(shown);
  updateBGM(id, left);
  playTutorialWhenNeeded(scene);
  _currentSceneId = id;
  return scene;
}

// Caches are purged only after a switch that took place; a locked or unknown id leaves them alone.
engine::Scene* GameManager::replaceSceneWithID(int id, int transition) {
  engine::Scene* scene = switchTo(id, transition, false);
  if (scene) engine::Stage::shared().purgeCaches();
  return scene;
}

engine::Scene* GameManager::replaceRootSceneWithID(int id, int transition) { return switchTo(id, transition, true); }

engine::Scene* GameManager::pushSceneWithID(int id, int transition) {
  // Compares with the id recorded by the last switch, not with the stack, so a repeated tap that
  // asks for the same screen does nothing.
  if (id == _currentSceneId) return nullptr;
  if (checkFunctionIsLock(static_cast<SCENE_ID>(id), true)) return nullptr;
  engine::Stage& stage = engine::Stage::shared();
  int left = tagOf(stage.top());
  engine::Scene* scene = createSceneWithID(id);
  if (!scene) return nullptr;
  stage.push(wrap(id, transition, scene));
  updateBGM(id, left);
  playTutorialWhenNeeded(scene);
  _currentSceneId = id;
  return scene;
}

void GameManager::popScene(int transition) {
  engine::Stage& stage = engine::Stage::shared();
  // With nothing beneath, a pop would leave no scene to show. The hub goes through
  // replaceSceneWithID, so its lock check and cache purge apply here too.
  if (!stage.beneathTop()) {
    replaceSceneWithID(kSceneMainMenu, transition);
    return;
  }
  int left = tagOf(stage.top());
  // Held across the pop because the tutorial check below still needs the scene.
  engine::Retained<engine::Scene> beneath = stage.beneathTop();
  int back = tagOf(beneath.get());
  // The stage passes in the scene it uncovers. A transition returned from here is shown around it
  // and carries its tag; null means the scene appears as it is.
  stage.pop([this, transition, back](engine::Scene* uncovered) -> engine::Scene* {
    engine::Scene* shown = createTransitionScene(transition, uncovered);
    if (shown) shown->setTag(back);
    return shown;
  });
  updateBGM(back, left);
  playTutorialWhenNeeded(beneath.get());
  _currentSceneId = back;
  stage.purgeCaches();
}

void GameManager::returnToLogin() {
  // Purged here because replaceRootSceneWithID does not do it.
  engine::Stage::shared().purgeCaches();
  replaceRootSceneWithID(kSceneLogin, kTransitionFade);
}

// Each early return leaves the present track playing: music switched off, no list for this change
// of scene, or a pick equal to the file started last. That comparison keeps a track from
// restarting when two screens share it.
void GameManager::updateBGM(int newId, int leftId) {
  if (!isBGMEnable()) return;
  const Json::Value* list = MusicChoice::listFor(_bgmTable, newId, leftId, _regionId);
  if (!list || list->empty()) return;
  std::string file = MusicChoice::pick(*list, engine::Random::shared().next31());
  if (file.empty() || file == _bgmFile) return;
  playBGM(file, true);
  _bgmFile = file;
}

// The scene's tag selects the trigger, so the scene must have been through wrap first. An empty
// trigger means the screen has no tutorial.
void GameManager::playTutorialWhenNeeded(engine::Scene* scene) {
  if (!scene) return;
  std::string trigger = SceneRules::tutorialTrigger(scene->tag());
  if (!trigger.empty()) launchTutorial(trigger, scene, kTutorialZ, nullptr);
}

void GameManager::launchTutorial(const std::string& trigger, engine::Node* node, int z, SequentialUIPlayer* player) {
  RuntimeLinks& links = RuntimeLinks::shared();
  // Both hooks are needed, and either a node or a player to run the tutorial on; otherwise the
  // call does nothing.
  if (!links.tutorialFor || !links.launchTutorial || (!node && !player)) return;
  std::string name = links.tutorialFor(trigger);
  if (!name.empty()) links.launchTutorial(name, node, z, player);
}

void GameManager::launchTutorialFromUI(const std::string& trigger) {
  launchTutorial(trigger, runningScene(), kTutorialZ, nullptr);
}

void GameManager::launchTutorialFromUI(const std::string& trigger, engine::Node* node) {
  launchTutorial(trigger, node, kTutorialZ, nullptr);
}

void GameManager::launchTutorialFromUI(const std::string& trigger, engine::Node* node, int z) {
  launchTutorial(trigger, node, z, nullptr);
}

// The player stands in for the node here, so no node is passed and z is 0.
void GameManager::launchTutorialFromUI(const std::string& trigger, SequentialUIPlayer* player) {
  launchTutorial(trigger, nullptr, 0, player);
}

// The common body of the boxes. Without a running scene it returns before either callback is
// attached, so callers cannot count on one being run. The back callback is used only by the
// two-choice box.
void GameManager::showMessage(const std::string& text, CallbackHelper* confirm, CallbackHelper* back, bool choose) {
  engine::Scene* scene = runningScene();
  if (!scene) return;
  ErrorDialog* box = choose ? ErrorDialog::makeChoose() : ErrorDialog::make();
  if (!box) return;
  scene->addChild(box);
  box->setAutoRemoveFromParentUponConfirm(true);
  box->setMessage(text);
  box->setConfirmCallback(confirm);
  if (choose) box->setBackCallback(back);
  box->show(0);
}

// The unnamed integer only selects this overload, which has a confirm callback and no back
// callback.
void GameManager::showMessageBox(const std::string& text, CallbackHelper* confirm, int) {
  showMessage(text, confirm, nullptr, false);
}

void GameManager::showMessageBox(const std::string& text) { showMessage(text, nullptr, nullptr, false); }

void GameManager::showMessageBox(const std::string& text, CallbackHelper* confirm, CallbackHelper* back) {
  showMessage(text, confirm, back, true);
}

void GameManager::showPayConfirmMessageBox(int n, CallbackHelper* confirm, CallbackHelper* back) {
  showMessageBox(replaceFirstHash(localizedString("error30"), std::to_string(n)), confirm, back);
}

void GameManager::showGemNotEnoughDialog(int needed) {
  engine::Scene* scene = runningScene();
  if (!scene) return;
  GemNotEnoughDialog* dialog = GemNotEnoughDialog::make(needed, User::Self()->coin);
  if (!dialog) return;
  dialog->setAutoRemoveFromParentUponConfirm(true);
  scene->addChild(dialog);
  dialog->show(0);
  // Opens through pushSceneWithID, so a function lock on the recharge screen still applies.
  dialog->setConfirmCallback(CallbackHelper::create(
      [] { GameManager::sharedGameManager()->pushSceneWithID(kScenePay, kTransitionFadeBack); }));
}

bool GameManager::checkGemIsEnough(int n) {
  // An exact balance is enough: for n = 100, a coin of 100 passes and 99 opens the dialog.
  if (User::Self()->coin >= n) return true;
  showGemNotEnoughDialog(n);
  return false;
}

void GameManager::showActivityIndicator(engine::Node* parent) {
  // The old spinner goes first, so there is at most one. If no parent is found after that, none is
  // left showing.
  hideActivityIndicator();
  if (!parent) parent = runningScene();
  if (!parent) return;
  CCActivityIndicator* spinner = CCActivityIndicator::create();
  if (!spinner) return;
  _spinner = spinner;
  parent->addChild(spinner, kSpinnerZ);
  spinner->startAnimating();
}

void GameManager::showActivityIndicator() { showActivityIndicator(nullptr); }

void GameManager::hideActivityIndicator() {
  if (!_spinner) return;
  // _spinner keeps its own reference, so the object is still valid after leaving its parent; the
  // reset comes last for that reason.
  _spinner->stopAnimating();
  _spinner->removeFromParent();
  _spinner.reset();
}

// False also for a spinner that is still held but whose scene is no longer running.
bool GameManager::isIndicatorActived() const { return _spinner && _spinner->isRunning(); }

void GameManager::enableInput() { engine::TouchRouter::shared().setDelivery(true); }

void GameManager::disableInput() { engine::TouchRouter::shared().setDelivery(false); }

bool GameManager::checkResponse(const engine::HttpResult& response, CallbackHelper* onError) {
  if (!response.succeeded()) {
    RuntimeLinks& links = RuntimeLinks::shared();
    // Without the hook the network is taken to be up, so the message then depends on the response
    // code alone.
    bool network = links.networkAvailable ? links.networkAvailable() : true;
    // No network gives msg_1 whatever the code. With a network, a failed transfer with code -1
    // gives msg_3 and one with code 500 gives msg_2.
    const char* key = !network ? "msg_1" : response.code() < 0 ? "msg_3" : "msg_2";
    showMessageBox(localizedString(key), onError, -1);
    return false;
  }
  Json::Value reply;
  if (!parseBody(response, reply)) return false;
  // The fallback 0 lets a reply without an errorCode pass. Error codes other than 5 pass as well,
  // so the caller still has to look at the code itself.
  if (errorCodeOf(reply, 0) == kLostSession) {
    showMessageBox(errorDescOf(reply), returnToLoginCallback(), -1);
    return false;
  }
  return true;
}

bool GameManager::checkResponse(const engine::HttpResult& response) { return checkResponse(response, nullptr); }

bool GameManager::checkResponseCode(int code, const std::string& text, CallbackHelper* onError) {
  if (code == 0) return true;
  // For code 5 the return to login takes the place of onError, which is then not run.
  showMessageBox(text, code == kLostSession ? returnToLoginCallback() : onError, -1);
  return false;
}

void GameManager::checkSession() {
  if (sessionId().empty()) return;
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(servletUrl(servlet::kCheckLoginServlet));
  call->setMethod(engine::HttpMethod::Get);
  // The servlet name doubles as the tag by which the completion handler recognises its own reply.
  call->setTag(servlet::kCheckLoginServlet);
  call->setCallback(this, [this](engine::HttpService* service, const engine::HttpResult& result) {
    onCheckSessionCompleted(service, result);
  });
  engine::HttpService::shared().send(call);
  showActivityIndicator();
}

void GameManager::onCheckSessionCompleted(engine::HttpService*, const engine::HttpResult& response) {
  // Comes before any check, so that no return path leaves the spinner up.
  hideActivityIndicator();
  if (!checkResponse(response)) return;
  if (!response.call() || response.call()->tag() != servlet::kCheckLoginServlet) return;
  Json::Value reply;
  if (!parseBody(response, reply)) return;
  // The fallback here is -1, not 0: a reply of {} passes checkResponse but counts as a failure
  // here and leads to login. Code 5 does not get this far, since checkResponse has already shown
  // its box.
  if (errorCodeOf(reply, -1) == 0) {
    User::Self()->LoadFromJson(reply);
    engine::Notifier::shared().post(notification::kRoleUpdated);
    return;
  }
  // Drops the scenes above the root first, so that the replace leaves login as the only scene on
  // the stack.
  engine::Stage::shared().popToRoot();
  replaceSceneWithID(kSceneLogin, kTransitionFadeBack);
}

bool GameManager::isNoticeRequestInFlight() const { return _pendingNotice.get() != nullptr; }

void GameManager::fetchNotices(float) {
  if (!_enteredGame || !_fetchNoticesEnabled || sessionId().empty() || User::Self()->isNull()) return;
  // One poll at a time: a slow reply makes later ticks skip instead of piling up requests.
  if (isNoticeRequestInFlight()) return;
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(servletUrl(servlet::kNoticeServlet));
  call->setMethod(engine::HttpMethod::Post);
  call->setTag(servlet::kNoticeServlet);
  call->addHeader("Accept-Encoding: gzip");
  call->setBody(servletform::encodeBody("data={}"));
  call->setCallback(this, [this](engine::HttpService* service, const engine::HttpResult& result) {
    onFetchNoticeCompleted(service, result);
  });
  // Set before the send, so a completion that came at once would still find it to clear.
  _pendingNotice = call;
  engine::HttpService::shared().send(call);
  // Each poll that is sent also calls the channel hook, so the hook is called again at the pace of
  // the poll.
  connectChannel();
}

void GameManager::onFetchNoticeCompleted(engine::HttpService*, const engine::HttpResult& response) {
  // Cleared before the checks, so a failed poll does not block the next. Failures show no box: the
  // player did not ask for this request, and a later tick tries again.
  _pendingNotice.reset();
  if (!response.succeeded() || !response.call() || response.call()->tag() != servlet::kNoticeServlet) return;
  Json::Value reply;
  if (!parseBody(response, reply) || errorCodeOf(reply, -1) != 0) return;
  // Must come before LoadFromJson. The diff compares the reply with the player as held now; after
  // the merge the two would agree and no get or consume events would result.
  GameEventManager::shared()->checkUserData(reply, "Notice");
  User::Self()->LoadFromJson(reply);
  engine::Notifier::shared().post(notification::kRoleUpdated);
}

const char* GameManager::rolePushReason(int reason) {
  static const char* const kReasons[] = {"充值",       "竞技场战斗", "boss战结束奖励,",
                                         "积分墙奖励", "碎片掠夺",   "排位赛奖励"};
  // Reasons count from 1 and the table from 0: 1 reads the first entry, 6 the last, and 0 or 7
  // falls through to the text for unknown. The strings are static, so the pointer stays valid.
  if (reason >= 1 && reason <= 6) return kReasons[reason - 1];
  return "未知";
}

void GameManager::syncRoleData(const Json::Value& data) {
  // Pushes that arrive before the game is entered are dropped, not kept for later.
  if (!_enteredGame) return;
  // A missing or non-integer reason becomes 0, which rolePushReason turns into its unknown text.
  int reason = data.isObject() && data["reason"].isInt() ? data["reason"].asInt() : 0;
  GameEventManager::shared()->checkUserData(data, rolePushReason(reason));
  User::Self()->LoadFromJson(data);
  engine::Notifier::shared().post(notification::kRoleUpdated);
}

void GameManager::onSyncRoleData(WebSocketDelegate*, JsonResponse* response) {
  syncRoleData(response ? response->getData() : Json::Value::nullSingleton());
}

void GameManager::playBGM(const std::string& file, bool loop) { engine::Audio::shared().playMusic(file, loop); }

void GameManager::stopBGM() { engine::Audio::shared().stopMusic(); }

void GameManager::setBGMVolume(float volume) { engine::Audio::shared().setMusicVolume(volume); }

void GameManager::setSoundVolume(float volume) { engine::Audio::shared().setEffectsVolume(volume); }

// Stores the switch and sets the volume without touching the track. While it is off updateBGM
// picks nothing, so switching it on again makes the earlier track audible until a later scene
// change picks another.
void GameManager::enableBGM(bool on) {
  engine::Settings::shared().setBool(kMusicSetting, on);
  setBGMVolume(on ? 1.0f : 0.0f);
}

void GameManager::enableSound(bool on) {
  engine::Settings::shared().setBool(kSoundSetting, on);
  setSoundVolume(on ? 1.0f : 0.0f);
}

bool GameManager::isBGMEnable() const { return engine::Settings::shared().getBool(kMusicSetting, true); }

bool GameManager::isSoundEnable() const { return engine::Settings::shared().getBool(kSoundSetting, true); }

void GameManager::playHeroSFX(const std::string& key) {
  if (!_heroSfxTable.isObject() || !_heroSfxTable[key].isObject()) return;
  const Json::Value& files = _heroSfxTable[key]["skill"];
  if (!files.isArray() || files.empty()) return;
  long r = engine::Random::shared().next31();
  // The list is known not to be empty here, so the remainder is defined. With 3 files, a random 7
  // gives index 1.
  const Json::Value& file = files[static_cast<Json::ArrayIndex>(r % static_cast<long>(files.size()))];
  if (file.isString()) engine::Audio::shared().playEffect(file.asString(), false);
}

// Sets the manager's map, the player's map and the region together: map 203 gives region 2.
void GameManager::selectMap(int map) {
  _mapId = map;
  User::Self()->mapId = map;
  _regionId = inferRegionIdFromMapId(map);
}

// Zero marks a map as not chosen, so the next getCurrentMapId falls back to the player's mapId,
// which is left as it is.
void GameManager::forgetMapChoice() {
  _mapId = 0;
  _regionId = 0;
  _challengeAreaPage = 0;
}

int GameManager::getCurrentMapId() {
  if (_mapId == 0) _mapId = User::Self()->mapId;
  // Reached only when neither the manager nor the player has a map. The default is kept in the
  // manager and not written to the player.
  if (_mapId == 0) {
    _mapId = 101;
    _regionId = 1;
  }
  return _mapId;
}

std::string GameManager::getCurrentMapPath() {
  char path[32];
  // Pads the id to four digits: map 101 gives Map/Map_0101.tmx. Even the longest int needs only 23
  // characters, so the buffer suffices.
  std::snprintf(path, sizeof(path), "Map/Map_%04d.tmx", getCurrentMapId());
  return path;
}

int GameManager::previousMap(int map) {
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(map);
  return row ? row->pre_level : INT_MAX;
}

std::deque<int> GameManager::getRegionMapIds(int region) {
  std::deque<int> ids;
  // Walks the whole table and keeps the rows of type 1 in the table's own order; a region without
  // such rows gives an empty deque.
  for (auto it = DBTableBase<MapPrototype, int>::begin(); it != DBTableBase<MapPrototype, int>::end(); ++it)
    if (it->second.type == 1 && it->second.regionID == region) ids.push_back(it->first);
  return ids;
}

std::string GameManager::environmentText(const char* key) {
  // The region comes from the current map, not from _regionId, so selectRegion alone does not
  // change the result. Map 305 looks up the member "3".
  std::string region = std::to_string(inferRegionIdFromMapId(getCurrentMapId()));
  if (!_regionEnvironment.isObject() || !_regionEnvironment[region].isObject()) return std::string();
  const Json::Value& text = _regionEnvironment[region][key];
  return text.isString() ? text.asString() : std::string();
}

std::string GameManager::getCurrentWeather() { return environmentText("Weather"); }

std::string GameManager::getCurrentPvEMask() { return environmentText("PvEMask"); }

std::string GameManager::getCurrentBattleField() { return environmentText("BattleField"); }

std::string GameManager::getUserHudHeroKey() const {
  char key[96];
  // Zone 3 and role 1024 give "HudHeroSitePosPrefix:3:1024", so characters on one device keep
  // separate sites. Changing this format would orphan the values already stored.
  std::snprintf(key, sizeof(key), "%s:%d:%d", kHudHeroPrefix, engine::Settings::shared().getInt(kLastZoneSetting, 0),
                User::Self()->roleId);
  return key;
}

int GameManager::getUserHudHeroPos() const { return engine::Settings::shared().getInt(getUserHudHeroKey(), 0); }

void GameManager::setUserHudHeroPos(int site) {
  engine::Settings::shared().setInt(getUserHudHeroKey(), site);
  // Flushed at once, so the choice does not wait for some later save.
  engine::Settings::shared().flush();
}

std::string GameManager::getClusterId() const {
  RuntimeLinks& links = RuntimeLinks::shared();
  // A missing hook and a negative id are treated alike, and both end up as "0".
  long long id = links.clusterId ? links.clusterId() : -1;
  return std::to_string(id < 0 ? 0 : id);
}

void GameManager::showWebView(const std::string& url) {
  // Made on the first use and then kept, so later calls reuse the same web scene.
  if (!_webScene) _webScene = WebScene::create();
  _webScene->showWebView(url.c_str());
}

bool GameManager::checkFunctionIsLock(const char* name, bool show) {
  // An empty name or a table that failed to load counts as unlocked, so a missing file opens
  // functions and does not close them.
  if (!name || !*name || !_lockTable.isObject()) return false;
  const Json::Value& entry = _lockTable[name];
  if (!FunctionLock::isLocked(entry)) return false;
  engine::Scene* scene = runningScene();
  // The tip is only a side effect: without a running scene, or with show false, the function is
  // still reported as locked.
  if (show && scene) {
    const Json::Value& tips = entry["tips"];
    if (HintDialog* hint = HintDialog::make(tips.isString() ? tips.asString() : std::string(), kLockTipSeconds)) {
      scene->addChild(hint);
      hint->show();
    }
  }
  return true;
}

bool GameManager::checkFunctionIsLock(SCENE_ID id, bool show) {
  // A screen without a lock name is open whatever the table holds.
  std::string name = SceneRules::lockName(id);
  return !name.empty() && checkFunctionIsLock(name.c_str(), show);
}
