/*
 * Runs the login screen as a resumable sequence. login() tests the steps in order, starts the
 * first one not yet done and returns false; most completion handlers call login() again, until the
 * player is loaded and the enter timeline runs. Much of the progress lives in shared objects such
 * as the hosts, the channel, the zone list and the player, so init() resets them first. Listeners
 * are attached in onEnterTransitionFinished before the first step and removed in onExit. The end
 * of the timeline leads to _goNextUI, which picks the next scene.
 */
#include "account/LoginScene.h"

#include <json/value.h>

#include <cstdio>
#include <utility>

#include "account/ChannelHelper.h"
#include "account/ErrorCodeText.h"
#include "account/LoginNames.h"
#include "account/ServerListLayer.h"
#include "account/ZoneLoginReply.h"
#include "base/CallbackHelper.h"
#include "base/DateTime.h"
#include "base/GameNames.h"
#include "base/JsonFiles.h"
#include "base/LayoutActions.h"
#include "base/LoadCCB.h"
#include "base/NodeUtil.h"
#include "data/L10NPrototype.h"
#include "data/LocalUserInfo.h"
#include "data/PrototypeLoader.h"
#include "data/User.h"
#include "data/ZonePrototype.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/layout/Timelines.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/scene/Stage.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Files.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "libs/tolvask/common/platform/PlatformPacketsCodec.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "libs/tolvask/common/utils/PacketSecurity.h"
#include "net/HttpHost.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/PlatformHelper.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/SceneIds.h"
#include "runtime/TutorialConfig.h"
#include "shop/ContinueRewardLayer.h"
#include "shop/OfferWallDuoMeng.h"
#include "shop/OfferWallTapjoy.h"
#include "shop/SystemNoticeLayer.h"

namespace {

const char kTag[] = "game";
const int kGameId = 1001;
const char kPlatformChannel[] = "test";
const char kSystemNoticeFile[] = "system_notice.json";
const int kFirstMap = 100;

// Only the first login screen of the process reports no logout.
bool firstInit = true;

// Nothing of the last player may reach the next one: every process-wide record of one goes, at least the
// player object and the done tutorials when the assembly installed no fuller list.
void forgetLastPlayer() {
  RuntimeLinks& links = RuntimeLinks::shared();
  if (links.forgetPlayer) {
    links.forgetPlayer();
    return;
  }
  User::Self()->clear();
  TutorialConfig::sharedTutorialConfig()->clear();
}

GameManager* manager() { return GameManager::sharedGameManager(); }

// The device clock in ms, as the zone holder measures its clock pair.
std::int64_t deviceNowMs() { return engine::Clock::wallMs(); }

}  // namespace

engine::Scene* LoginScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  engine::Node* root = loadCCB(kLayout);
  if (root) {
    scene->addChild(root);
    // The screen listens to its own timelines; without this onTimelineCompleted would not be
    // called and the game would stay here after login.
    if (auto* screen = dynamic_cast<LoginScene*>(root))
      if (engine::Timelines* timelines = engine::Timelines::of(screen)) timelines->setListener(screen);
  }
  DateTime now(static_cast<long>(engine::Clock::wallSeconds()));
  // The arguments run day, month, year. Both bounds are exclusive and are compared with the device
  // clock, so changing that clock changes whether the particles appear.
  if (now > DateTime(13, 2, 2014, 0, 0, 0) && now < DateTime(25, 2, 2014, 0, 0, 0)) {
    engine::ParticleEmitter* particles = engine::ParticleEmitter::create(kParticles);
    particles->setPositionType(engine::ParticlePositionType::Relative);
    scene->addChild(particles);
  }
  return scene;
}

LoginScene* LoginScene::create() { return engine::makeAutoreleased<LoginScene>(); }

LoginScene::LoginScene() {
  // The names must match those in the layout. bindMember fills the fields while the layout loads,
  // and later code tests them for null before use.
  _members.add("_serverSelectedLabel", &_serverSelectedLabel);
  _members.add("_switchUserLabel", &_switchUserLabel);
  _members.add("_defaultServerMenuItem", &_defaultServerMenuItem);
  _members.add("_stateLabel", &_stateLabel);
  _members.add("_enterGameMenuItem", &_enterGameMenuItem);
  _members.add("_switchAccountMenuItem", &_switchAccountMenuItem);
  _members.add("_appVersion", &_appVersion);
  _members.add("_loadingSprite", &_loadingSprite);
  _members.add("_progressLabel", &_progressLabel);
}

LoginScene::~LoginScene() {
  // ZoneDataSync was given this screen, and another holder may keep it alive longer; detaching
  // cuts the tie before the screen is gone. It is null when init() stopped early.
  if (_sync) _sync->detach();
  engine::Log::write(engine::LogLevel::Info, kTag, "LoginScene destruction");
}

// The next init() then counts as the first again and reports no logout.
void LoginScene::resetFirstInit() { firstInit = true; }

bool LoginScene::init() {
  if (!InputLayer::init()) return false;
  // Coming back to this screen is what counts as a logout.
  if (!firstInit) GameEventManager::shared()->onLogout();
  firstInit = false;
  _sync = new ZoneDataSync(this);
  _sync->release();  // the handle holds the one reference
  // From here on the things login() tests are cleared, so that it goes through its steps anew
  // instead of taking the last session's results for its own.
  HttpHost::Host()->reset();
  forgetLastPlayer();
  manager()->setEnteredGame(false);
  ZonePrototype::getZoneList().clear();
  PrototypeLoader::shared()->clear();
  _zoneId = LocalUserInfo::shared().lastLoginZoneID;
  // Set after forgetLastPlayer(), which may wipe the player object.
  User::Self()->zoneId = _zoneId;
  _sync->setZoneId(_zoneId);
  WebSocketDelegate::share()->close();
  // Asked once and kept, because both the layout set-up and each change of menu visibility depend
  // on it.
  _supportsSwitchAccount = ChannelHelper::getInstance()->supportSwitchAccount();
  // The helper lives as long as this screen, so its road step may call back into it.
  _accounts = AccountDialogsHelper::create(this, [this] { login(); });
  return true;
}

// True only when every step is done. False means that a step was started, is still running or
// could not proceed; calling again picks up at the first unfinished one.
bool LoginScene::login() {
  engine::Retained<engine::Node> keep(this);  // a step's handler may replace the scene
  // A tap during table loading must not start another step; the load-finished delegate calls
  // login() itself.
  if (PrototypeLoader::shared()->isLoading()) return false;
  if (!initPlatform()) return false;
  // Both are results of the routing step: the SDK's data and the gate address that onLoadGameData
  // stores.
  if (!tolvask::PlatformSdk::getData() || HttpHost::Gate()->baseAddress().empty()) {
    HttpHost::Gate()->reset();
    Routeing();
    return false;
  }
  if (!featchZoneList()) return false;
  ZonePrototype zone;
  // Repeated here because the zone list may already be present while the chosen zone is not in it.
  // An id still at 0 or below afterwards means that no zone can be offered.
  if (_zoneId <= 0 || !ZonePrototype::findByID(_zoneId, zone)) chooseOfferedZone();
  if (_zoneId <= 0) {
    showMessage(localizedString(login_text::kNoZone));
    return false;
  }
  if (!loginPlatform(false)) return false;

  HttpHost* host = HttpHost::Host();
  engine::Retained<engine::BoxedString> form(ChannelHelper::getInstance()->makeLoginPostData());
  // A channel that gives no form skips the zone login. Otherwise one missing value of the three is
  // enough to ask again; onLoginCompleted stores them, so the next pass goes on.
  if (form && !form->value().empty() &&
      (host->userId().empty() || host->token().empty() || host->sessionId().empty())) {
    postForm(host->make(servlet::kPlatLoginServlet, false), form->value(), servlet::kPlatLoginServlet, false,
             &LoginScene::onLoginCompleted);
    GameEventManager::shared()->onLoginBegin();
    return false;
  }

  WebSocketDelegate* channel = WebSocketDelegate::share();
  if (channel->state() != WebSocketDelegate::kStateOpen) {
    // A second call while the channel opens must not restart it (that would close it).
    if (_waitingForSocket && channel->state() == WebSocketDelegate::kStateConnecting) return false;
    manager()->showActivityIndicator(this);
    std::int64_t now = deviceNowMs();
    // Both halves get the same instant, so the pair starts with a difference of 0.
    host->setClockPair(now, now);
    // Closing a channel still opening to the old address is no failure of this step.
    _waitingForSocket = false;
    channel->init(host->baseAddress());
    _waitingForSocket = true;
    channel->login(host->sessionId());
    return false;
  }

  if (!downloadSharedAssets()) return false;
  // A separate flag is needed because an empty queue alone cannot tell "nothing to download" from
  // "not asked yet".
  if (!_sync->zoneResListFetched) {
    fetchZoneReslist();
    return false;
  }
  if (!_sync->zoneResQueue.empty()) {
    downloadZoneRes();
    return false;
  }
  // Tables are loaded after the download queue has drained, so newly fetched data is in place
  // first.
  if (!PrototypeLoader::shared()->hasLoaded()) {
    loadPrototypeFiles();
    return false;
  }
  if (User::Self()->isNull()) {
    sendEnterGame();
    return false;
  }

  // Keeps a further call from starting the offer walls and the timeline a second time.
  if (_entering) return true;
  _entering = true;
  // Written again because the enter-game reply has filled the player object since chooseZone set
  // the zone.
  User::Self()->zoneId = _zoneId;
  initOfferWall(ChannelHelper::getInstance()->getUin().c_str());
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->run(kEnterTimeline);
  // No tap may restart a step or open a dialog while the closing timeline plays.
  enableAllTouchbleNode(this, false);
  return true;
}

bool LoginScene::initPlatform() {
  ChannelHelper* channel = ChannelHelper::getInstance();
  if (channel->didInit()) return true;
  channel->init();
  // False even though init was just requested: the channel answers later, and
  // onPlatformInitDidFinish resumes the sequence.
  return false;
}

void LoginScene::Routeing() {
  engine::AppConfig& config = engine::AppConfig::shared();
  std::string host = config.getString("host");
  int clientId = config.getInt("clientID", 0);
  // The SDK must have its address and client data before _loadGameData asks for anything. A
  // configured host "h" gives the address "h/json". The reply comes to onLoadGameData, which hides
  // the indicator shown below.
  tolvask::PlatformSdk::shared()->_init(kPlatformChannel, host + "/json", kGameId, clientId, getAppVersion());
  tolvask::PacketSecurity::init();
  tolvask::platform_packets_codec::init();
  tolvask::PlatformSdk::shared()->_loadGameData(0);
  manager()->showActivityIndicator(this);
}

void LoginScene::onLoadGameData(int code, std::string message, tolvask::PlatformData* data) {
  manager()->hideActivityIndicator();
  if (code != 0) {
    showMessage(message);
    return;
  }
  const tolvask::CSA_PlatGameData* gameData = data ? data->gameData.get() : nullptr;
  // A field that is absent or not a string reads as empty, so the checks below need no null
  // handling of their own.
  auto text = [gameData](const Json::Value tolvask::CSA_PlatGameData::*field) {
    return gameData && (gameData->*field).isString() ? (gameData->*field).asString() : std::string();
  };
  engine::Log::logf(engine::LogLevel::Info, kTag, "cluster_master : %s",
                    text(&tolvask::CSA_PlatGameData::f_master).c_str());
  engine::Log::logf(engine::LogLevel::Info, kTag, "cluster_note : %s",
                    text(&tolvask::CSA_PlatGameData::f_fix_note).c_str());
  // A required upgrade is tested before the status, so it wins when both are set. Neither branch
  // calls login(): the sequence stops there.
  if (gameData && gameData->f_need_upgrade.isBool() && gameData->f_need_upgrade.asBool()) {
    // Copied into the callback by value, since the message box is answered after this function has
    // returned and the reply data may be gone.
    std::string url = text(&tolvask::CSA_PlatGameData::f_download_url);
    manager()->showMessageBox(text(&tolvask::CSA_PlatGameData::f_latest_upgrade),
                              CallbackHelper::create([url] { ChannelHelper::getInstance()->updateApp(url); }), nullptr);
    return;
  }
  if (gameData && gameData->f_status.isInt() && gameData->f_status.asInt() == 1) {
    showMessage(text(&tolvask::CSA_PlatGameData::f_fix_note));
    return;
  }
  std::string master = text(&tolvask::CSA_PlatGameData::f_master);
  if (master.empty()) {
    // Without a gate the routing step would only ask again, without end.
    engine::Log::write(engine::LogLevel::Warn, kTag, "game data without a gate address");
    showMessage(localizedString(login_text::kNetworkFailed));
    return;
  }
  // With this address set, the routing test in login() passes and the next call moves on to the
  // zone list.
  HttpHost::Gate()->setBaseAddress(master);
  login();
}

void LoginScene::postForm(const std::string& url, const std::string& body, const char* tag, bool gzip,
                          void (LoginScene::*handler)(engine::HttpService*, const engine::HttpResult&)) {
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(url);
  call->setMethod(engine::HttpMethod::Post);
  call->setBody(body);
  call->setTag(tag);
  if (gzip) call->addHeader("Accept-Encoding: gzip");
  call->setCallback(this, [this, handler](engine::HttpService* service, const engine::HttpResult& result) {
    (this->*handler)(service, result);
  });
  engine::HttpService::shared().send(call);
  // Each handler passed in has to hide this indicator first, before any early return, or it would
  // stay on the screen.
  manager()->showActivityIndicator(this);
}

bool LoginScene::featchZoneList() {
  // A list that is already there is reused; init() empties it, so each new login screen fetches it
  // once more.
  if (!ZonePrototype::getZoneList().empty()) return true;
  postForm(HttpHost::Gate()->make(servlet::kGetResourceServlet, false), "chartName=server_list",
           servlet::kGetResourceServlet, true, &LoginScene::onFeatchZoneListCompleted);
  return false;
}

void LoginScene::onFeatchZoneListCompleted(engine::HttpService*, const engine::HttpResult& response) {
  manager()->hideActivityIndicator();
  if (!manager()->checkResponse(response)) return;
  std::vector<char> body(response.body().begin(), response.body().end());
  Json::Value reply;
  if (!readJsonData(&body, reply) || !reply.isObject()) return;
  const Json::Value& error = reply["errorCode"];
  // A reply without an error object counts as code 0, that is as success.
  int code = error.isObject() && error["code"].isInt() ? error["code"].asInt() : 0;
  if (code != 0) {
    showMessage(errorCodeText(code, error["desc"].isString() ? error["desc"].asString() : std::string()));
    return;
  }
  ZonePrototype::loadFromJsonValue(reply["server_list"]);
  // login() is not called here: the sequence rests with the chosen zone on display until the
  // player taps enter or picks another one.
  chooseOfferedZone();
  GameEventManager::shared()->onGetZoneList();
}

void LoginScene::chooseOfferedZone() {
  ZonePrototype zone;
  // A remembered zone the list no longer offers counts as none.
  if (_zoneId <= 0 || !ZonePrototype::findByID(_zoneId, zone)) _zoneId = ZonePrototype::defaultZoneId();
  chooseZone(_zoneId);
}

void LoginScene::chooseZone(int zoneId) {
  // The zone id is held in three places that must agree: this screen, the player object and the
  // synchronisation. They are set even for an unlisted id, but then the host address and the label
  // keep their former values.
  _zoneId = zoneId;
  User::Self()->zoneId = zoneId;
  _sync->setZoneId(zoneId);
  ZonePrototype zone;
  if (!ZonePrototype::findByID(zoneId, zone)) return;
  HttpHost::Host()->setBaseAddress(zone.address);
  _updateActiveZoneUI(zone.serverIdName, zone.serverName);
}

// With force the channel's login is opened even for a player already logged in. False means that
// onPlatformDidLogined will continue.
bool LoginScene::loginPlatform(bool force) {
  ChannelHelper* channel = ChannelHelper::getInstance();
  if (!force && channel->isLogined()) return true;
  channel->login();
  GameEventManager::shared()->onPlatformLoginBegin();
  return false;
}

void LoginScene::onPlatformInitDidFinish() { login(); }

void LoginScene::onPlatformDidLogined() {
  GameEventManager::shared()->onPlatformLoginSuccessed();
  login();
}

void LoginScene::onLoginCompleted(engine::HttpService*, const engine::HttpResult& response) {
  manager()->hideActivityIndicator();
  if (!manager()->checkResponse(response)) return;
  ZoneLoginReply reply;
  if (!reply.parse(response.body())) return;
  // Incomplete also covers a reply that reports success but lacks a session or token. Storing it
  // would let login() send the same request again without end.
  if (!reply.complete()) {
    if (reply.succeeded())
      engine::Log::write(engine::LogLevel::Warn, kTag, "zone login reply without a session or token");
    showMessage(errorCodeText(reply.code, reply.desc));
    return;
  }
  reply.storeIn(*HttpHost::Host());
  WebSocketDelegate* channel = WebSocketDelegate::share();
  // A channel still open belongs to the previous session; once it is closed, login() opens one
  // with the new session id.
  if (channel->state() == WebSocketDelegate::kStateOpen) channel->close();
  GameEventManager::shared()->onLoginSuccessed();
  // Copied first, because login() can change _zoneId or replace the scene. The lines after it
  // therefore touch no member of this screen.
  int zone = _zoneId;
  login();
  LocalUserInfo::shared().setLastLoginZoneID(zone);
  LocalUserInfo::shared().save();
}

void LoginScene::onSocketConnected(WebSocketDelegate*, JsonResponse*) {
  // Cleared before going on, so that a later close is not taken for a failed connection attempt.
  _waitingForSocket = false;
  manager()->hideActivityIndicator();
  login();
}

void LoginScene::onSocketClosed(WebSocketDelegate*, JsonResponse*) {
  // A close counts as a login failure only while the opening is awaited. Closes made on purpose,
  // as in init() or onLoginCompleted, pass in silence.
  if (!_waitingForSocket) return;
  _waitingForSocket = false;
  manager()->hideActivityIndicator();
  showMessage(localizedString(login_text::kNetworkFailed));
}

void LoginScene::loadPrototypeFiles() {
  GameEventManager::shared()->onLoadGameDataStart();
  PrototypeLoader* loader = PrototypeLoader::shared();
  // The loader is shared and can outlive this screen, so its delegates hold a weak reference and
  // do nothing once the screen is gone.
  engine::WeakRef<LoginScene> self(this);
  loader->setProgressDelegate([self](int percent) {
    if (LoginScene* screen = self.get())
      screen->_updateProgressTimer(localizedString(login_text::kLoadingTables), percent);
  });
  loader->setLoadFinishedDelegate([self] {
    LoginScene* screen = self.get();
    if (!screen) return;
    // The menus come back before login() runs, because the next step may stop with a message and
    // leave the player to tap again.
    screen->_hideProgressTimer();
    if (screen->_enterGameMenuItem) screen->_enterGameMenuItem->setEnabled(true);
    GameEventManager::shared()->onLoadGameDataEnd();
    screen->login();
  });
  loader->setZoneID(_zoneId);
  loader->loadAll();
  _showProgressTimer(localizedString(login_text::kLoadingTables));
}

void LoginScene::sendEnterGame() {
  if (_enterGameRequest) return;  // its reply is awaited
  JsonRequest* request = JsonRequest::create();
  request->setType(login_message::kEnterGame);
  request->setCodec(1);
  request->setResponseCallback(this, &LoginScene::onEnterGameCompleted);
  // Remembered before sending: onEnterGameCompleted accepts a reply only when it matches this
  // request.
  _enterGameRequest = request;
  manager()->showActivityIndicator(this);
  WebSocketDelegate::share()->sendJsonRequest(request);
  GameEventManager::shared()->onEnterGameBegin();
}

void LoginScene::onEnterGameCompleted(WebSocketDelegate*, JsonResponse* response) {
  // The reply reaches this both as a listener of its type and as the request's handler: only the first counts.
  if (!response || !_enterGameRequest) return;
  const int id = response->getId();
  // A reply counts if it carries the same request object or the same positive id. With request 7
  // pending, id 7 is accepted, while id 5, or id 0 without the request object, is ignored.
  if (response->getRequest() != _enterGameRequest.get() && (id <= 0 || id != _enterGameRequest->getId())) return;
  // Forgetting the request makes the second delivery return at the top, and lets a later tap send
  // a new one after an error.
  _enterGameRequest.reset();
  manager()->hideActivityIndicator();
  if (!manager()->checkResponseCode(response->getErrCode(), response->getErrMsg(), nullptr)) return;
  const Json::Value& data = response->getData();
  // jsoncpp allows lookup by name only on objects and null, so any other kind of data is replaced
  // by the null value before the lookup.
  const Json::Value& error = data.isObject() ? data["errorCode"] : Json::Value::nullSingleton();
  int code = error.isObject() && error["code"].isInt() ? error["code"].asInt() : 0;
  if (code != 0) {
    showMessage(errorCodeText(code, error["desc"].isString() ? error["desc"].asString() : std::string()));
    return;
  }
  User::Self()->LoadFromJson(data);
  if (User::Self()->isNull()) {
    // A reply without the player would send the request again at once.
    engine::Log::write(engine::LogLevel::Warn, kTag, "enter-game reply without the player");
    showMessage(localizedString(login_text::kNetworkFailed));
    return;
  }
  // Player, tutorials and the entered flag are all set before the event below, since its listeners
  // read the player; the analytics one reports level and balances from it.
  TutorialConfig::sharedTutorialConfig()->loadDoneTutorialsFromJson(data);
  manager()->setEnteredGame(true);
  GameEventManager::shared()->onEnterGameSuccessed();
  // With a reward to show, login() is put off until the reward layer completes.
  if (data.isMember("drop"))
    _showContinueRewardUI();
  else
    login();
}

void LoginScene::_showContinueRewardUI() {
  ContinueRewardLayer* reward = ContinueRewardLayer::make();
  // A layout that fails to load must not block the entry, so the sequence goes on without the
  // reward.
  if (!reward) {
    login();
    return;
  }
  addChild(reward);
  engine::WeakRef<ContinueRewardLayer> shown(reward);
  engine::WeakRef<LoginScene> self(this);
  // The callback is stored in the reward layer itself. A strong reference to that layer would form
  // a cycle and keep it alive; the screen may also be gone by then.
  reward->setCompletedCallback(CallbackHelper::create([shown, self] {
    if (ContinueRewardLayer* layer = shown.get()) layer->removeFromParent(true);
    if (LoginScene* screen = self.get()) screen->login();
  }));
  reward->show();
}

void LoginScene::initOfferWall(const char* uin) {
  OfferWallTapjoy::shared()->setUserID(uin);
  OfferWallDuoMeng::shared()->setUserID(uin);
}

void LoginScene::onTimelineCompleted(const std::string& name) {
  if (name != kEnterTimeline) return;
  // _goNextUI replaces the scene, which can release the last reference to this screen while its
  // code is still running.
  engine::Retained<engine::Node> keep(this);
  _goNextUI();
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->setListener(nullptr);
}

void LoginScene::_goNextUI() {
  User* user = User::Self();
  Json::Value notices;
  // Level 1 players never see the notices, and a file that is absent or unreadable leads to the
  // ordinary choice below.
  if (user->level > 1 && loadJsonFile(engine::Files::shared().writablePath() + kSystemNoticeFile, notices)) {
    engine::Scene* scene = manager()->replaceSceneWithID(kSceneSystemNotice, kTransitionNone);
    SystemNoticeLayer* board =
        scene && !scene->children().empty() ? dynamic_cast<SystemNoticeLayer*>(scene->children().front()) : nullptr;
    // The notice scene has no way onward by itself here: this callback is what opens the main menu
    // once the board completes.
    if (board) {
      board->setNotices(notices);
      board->setOnCompleteCallback(
          CallbackHelper::create([] { manager()->replaceSceneWithID(kSceneMainMenu, kTransitionFade); }));
      board->show(0);
    }
    return;
  }
  // A player without a passed map skips the main menu and goes straight to map 100. The map is
  // selected before the scene is replaced, so the choice is in place when the new scene is built.
  if (user->getPassedMaps().empty()) {
    manager()->selectMap(kFirstMap);
    manager()->replaceSceneWithID(kSceneExplore, kTransitionFadeBack);
    return;
  }
  manager()->replaceSceneWithID(kSceneMainMenu, kTransitionFade);
}

void LoginScene::openServerList(engine::Node*) {
  // Instead of an empty picker, the tap starts the sequence, which fetches the list.
  if (ZonePrototype::getZoneList().empty()) {
    login();
    return;
  }
  ServerListLayer* picker = ServerListLayer::make();
  if (!picker) return;
  picker->setCallback(this, &LoginScene::onSelectServerCell);
  addChild(picker);
  picker->show();
}

void LoginScene::onSelectServerCell(engine::Node* picker, int zoneId) {
  // The call comes from the picker, so removing it could destroy the object whose code is still on
  // the stack.
  engine::Retained<engine::Node> keep(picker);
  if (picker) picker->removeFromParent(true);
  ZonePrototype zone;
  // An id that is not in the list leaves the current choice untouched.
  if (ZonePrototype::findByID(zoneId, zone)) chooseZone(zoneId);
}

void LoginScene::switchAccountClicked(engine::Node*) { _accounts->switchAccountClicked(); }

// This screen is the SDK's delegate, but the account dialogs belong to the helper, so this and the
// four answers below are only passed on.
void LoginScene::onUserLogin(int code, std::string message, tolvask::PlatformData* data) {
  _accounts->onUserLogin(code, std::move(message), data);
}

void LoginScene::onUserRegister(int code, std::string message, tolvask::PlatformData* data) {
  _accounts->onUserRegister(code, std::move(message), data);
}

void LoginScene::onUserPasswd(int code, std::string message, tolvask::PlatformData* data) {
  _accounts->onUserPasswd(code, std::move(message), data);
}

void LoginScene::onUserForgetPwd(int code, std::string message, tolvask::PlatformData* data) {
  _accounts->onUserForgetPwd(code, std::move(message), data);
}

void LoginScene::onUserBind(int code, std::string message, tolvask::PlatformData* data) {
  _accounts->onUserBind(code, std::move(message), data);
}

void LoginScene::_updateActiveZoneUI(const std::string& idName, const std::string& name) {
  if (_serverSelectedLabel) _serverSelectedLabel->setText(idName + " " + name);
}

void LoginScene::_setMenusVisible(bool visible) {
  for (engine::Node* node :
       {static_cast<engine::Node*>(_enterGameMenuItem), static_cast<engine::Node*>(_defaultServerMenuItem)})
    if (node) node->setVisible(visible);
  // Without this test _hideProgressTimer would bring back the switch items that onLayoutLoaded hid
  // for a channel without account switching.
  if (_supportsSwitchAccount) {
    if (_switchAccountMenuItem) _switchAccountMenuItem->setVisible(visible);
    if (_switchUserLabel) _switchUserLabel->setVisible(visible);
  }
  if (_serverSelectedLabel) _serverSelectedLabel->setVisible(visible);
}

void LoginScene::_showProgressTimer(const std::string& text) { _updateProgressTimer(text, 0); }

void LoginScene::_updateProgressTimer(const std::string& text, int percent) {
  if (_progressTimer) {
    // The bar sits in a panel of the layout, so the panel is shown and hidden as a whole.
    if (engine::Node* panel = _progressTimer->parent()) panel->setVisible(true);
    _progressTimer->setPercentage(static_cast<float>(percent));
  }
  if (_stateLabel) {
    _stateLabel->setVisible(true);
    _stateLabel->setText(text);
  }
  _setMenusVisible(false);
}

void LoginScene::_hideProgressTimer() {
  if (_progressTimer)
    if (engine::Node* panel = _progressTimer->parent()) panel->setVisible(false);
  if (_stateLabel) {
    _stateLabel->setVisible(false);
    _stateLabel->setText("");
  }
  _setMenusVisible(true);
}

void LoginScene::showMessage(const std::string& text) { manager()->showMessageBox(text); }

void LoginScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (_stateLabel) {
    _stateLabel->setText("");
    _stateLabel->setVisible(false);
  }
  char version[128];
  // snprintf cuts off what does not fit: the buffer holds the "V", up to 126 characters of version
  // and the closing zero.
  std::snprintf(version, sizeof version, "V%s", getAppVersion().c_str());
  if (_appVersion) _appVersion->setText(version);
  if (_serverSelectedLabel) _serverSelectedLabel->setText(localizedString(login_text::kChooseZone));
  if (_loadingSprite && _loadingSprite->parent()) {
    // Held over the removal below, because _loadingSprite is still read for its position, scale
    // and parent after the bar is made.
    engine::Retained<engine::Sprite> picture(_loadingSprite);
    engine::ProgressFill* bar = engine::ProgressFill::create(picture.get());
    bar->setType(engine::ProgressType::Bar);
    bar->setMidpoint(engine::Point(0, 0));
    // Only the width changes, and the midpoint at x 0 pins the left edge, so 25 percent shows the
    // left quarter of the picture.
    bar->setBarChangeRate(engine::Point(1, 0));
    bar->setPercentage(0);
    // Position, anchor, scale and z order are copied so that the bar covers exactly the place the
    // sprite leaves.
    bar->setPosition(picture->position());
    bar->setAnchor(picture->anchor());
    bar->setScaleX(picture->scaleX());
    bar->setScaleY(picture->scaleY());
    picture->parent()->addChild(bar, picture->z());
    // The bar keeps the picture alive after it leaves the tree.
    picture->removeFromParent(true);
    _progressTimer = bar;
    // Brings the screen to its resting state: panel and status text hidden, menus visible.
    _hideProgressTimer();
  }
  if (_progressLabel) _progressLabel->setVisible(false);
  if (!_supportsSwitchAccount) {
    if (_switchAccountMenuItem) _switchAccountMenuItem->setVisible(false);
    if (_switchUserLabel) _switchUserLabel->setVisible(false);
    // With the switch items gone, the zone button and its label move to the horizontal middle;
    // their height is kept.
    float middle = engine::View::shared().windowSize().width * 0.5f;
    for (engine::Node* node :
         {static_cast<engine::Node*>(_defaultServerMenuItem), static_cast<engine::Node*>(_serverSelectedLabel)})
      if (node) node->setPosition(middle, node->position().y);
  }
}

void LoginScene::onEnterTransitionFinished() {
  InputLayer::onEnterTransitionFinished();
  engine::Notifier& notifier = engine::Notifier::shared();
  // All listeners and the SDK delegate are in place before the first step starts, so no answer can
  // arrive unheard.
  notifier.observe(this, login_notification::kPlatformInitDidFinish,
                   [this](engine::RefCounted*) { onPlatformInitDidFinish(); });
  notifier.observe(this, login_notification::kPlatformLogined, [this](engine::RefCounted*) { onPlatformDidLogined(); });
  WebSocketDelegate* channel = WebSocketDelegate::share();
  channel->listen(login_message::kOpen, this, &LoginScene::onSocketConnected);
  channel->listen(login_message::kClose, this, &LoginScene::onSocketClosed);
  channel->listen(login_message::kEnterGame, this, &LoginScene::onEnterGameCompleted);
  tolvask::PlatformSdk::shared()->setDelegate(this);
  // If the channel is already initialised no notification will come, so the sequence starts here;
  // otherwise the notification starts it.
  if (initPlatform()) login();
}

void LoginScene::onExit() {
  engine::Notifier::shared().removeAll(this);
  WebSocketDelegate* channel = WebSocketDelegate::share();
  // Each pair must mirror its listen call above, or the shared channel would go on calling a
  // screen that has left.
  channel->unlisten(login_message::kOpen, this, &LoginScene::onSocketConnected);
  channel->unlisten(login_message::kClose, this, &LoginScene::onSocketClosed);
  channel->unlisten(login_message::kEnterGame, this, &LoginScene::onEnterGameCompleted);
  tolvask::PlatformSdk* platform = tolvask::PlatformSdk::shared();
  // During a scene change the next screen may already have made itself the delegate; clearing
  // without this test would cut it off.
  if (platform->delegate() == this) platform->setDelegate(nullptr);
  InputLayer::onExit();
}

engine::ActionBinder::TapHandler LoginScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // Both sides are compared as the same base type, since under multiple inheritance the addresses
  // of different bases of one object can differ.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "loginClicked") return [this](engine::Node*) { login(); };
  if (name == "switchAccountClicked") return [this](engine::Node* sender) { switchAccountClicked(sender); };
  if (name == "openServerList") return [this](engine::Node* sender) { openServerList(sender); };
  return {};
}

bool LoginScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // False tells the builder that the name or target is not one of this screen's fields.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
