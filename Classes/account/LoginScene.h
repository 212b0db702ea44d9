#pragma once

#include <string>

#include "account/AccountDialogsHelper.h"
#include "account/ZoneDataSync.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/TimelineListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "libs/tolvask/common/platform/PlatformSdkDelegate.h"

namespace engine {
class HttpResult;
class HttpService;
class ProgressFill;
class Sprite;
class TapItem;
class TextLabel;
}  // namespace engine
class JsonRequest;
class JsonResponse;
class WebSocketDelegate;

// The login screen (scene 1). One re-entrant step function, login(), takes the player from a cold start to
// the first game scene: each call starts the first unfinished step, and the answer of a step that waits calls
// it again. After the zone list and after any failure the road pauses until the log-in button is tapped.
// Main thread only.
class LoginScene : public engine::InputLayer,
                   public engine::ActionBinder,
                   public engine::MemberBinder,
                   public engine::LayoutLoaded,
                   public engine::TimelineListener,
                   public tolvask::PlatformSdkDelegate,
                   public ZoneDataSyncListener,
                   public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Login.ccbi";
  static constexpr const char* kParticles = "Particles/valentine.plist";
  // The first game scene follows the end of this timeline.
  static constexpr const char* kEnterTimeline = "Enter";

  // A new scene holding the screen read from its layout.
  static engine::Scene* scene();
  static LoginScene* create();
  // The next login screen counts as the first of the process again: it reports no logout.
  static void resetFirstInit();
  bool init() override;
  LoginScene();
  ~LoginScene() override;

  // The step function.
  bool login();

  bool initPlatform();
  void Routeing();
  bool featchZoneList();
  bool loginPlatform(bool force);
  bool downloadSharedAssets() { return _sync->downloadSharedAssets(); }
  void fetchZoneReslist() { _sync->fetchZoneReslist(); }
  void downloadZoneRes() { _sync->downloadZoneRes(); }
  void loadPrototypeFiles();
  void initOfferWall(const char* uin);

  void onPlatformInitDidFinish();
  void onPlatformDidLogined();
  void onLoadGameData(int code, std::string message, tolvask::PlatformData* data) override;
  // The replies of the own-account dialogs.
  void onUserLogin(int code, std::string message, tolvask::PlatformData* data) override;
  void onUserRegister(int code, std::string message, tolvask::PlatformData* data) override;
  void onUserPasswd(int code, std::string message, tolvask::PlatformData* data) override;
  void onUserForgetPwd(int code, std::string message, tolvask::PlatformData* data) override;
  void onUserBind(int code, std::string message, tolvask::PlatformData* data) override;
  void onFeatchZoneListCompleted(engine::HttpService* service, const engine::HttpResult& response);
  void onLoginCompleted(engine::HttpService* service, const engine::HttpResult& response);
  void onSocketConnected(WebSocketDelegate* delegate, JsonResponse* response);
  // The channel closed: when it was still opening, the road stops at the channel step.
  void onSocketClosed(WebSocketDelegate* delegate, JsonResponse* response);
  void onEnterGameCompleted(WebSocketDelegate* delegate, JsonResponse* response);
  void onTimelineCompleted(const std::string& name) override;

  void openServerList(engine::Node* sender);
  void onSelectServerCell(engine::Node* picker, int zoneId);
  // The channel's own account switch, and for the channel with its own accounts the account dialog.
  void switchAccountClicked(engine::Node* sender);
  void _updateActiveZoneUI(const std::string& idName, const std::string& name);
  void _setMenusVisible(bool visible);
  void _showProgressTimer(const std::string& text);
  void _updateProgressTimer(const std::string& text, int percent);
  void _hideProgressTimer();
  void _showContinueRewardUI();
  void _goNextUI();

  int zoneId() const { return _zoneId; }
  engine::TapItem* enterGameMenuItem() const { return _enterGameMenuItem; }
  engine::TapItem* defaultServerMenuItem() const { return _defaultServerMenuItem; }
  engine::TextLabel* serverSelectedLabel() const { return _serverSelectedLabel; }
  engine::TextLabel* stateLabel() const { return _stateLabel; }
  ZoneDataSync* sync() const { return _sync.get(); }
  engine::ProgressFill* progressTimer() const { return _progressTimer.get(); }
  bool supportsSwitchAccount() const { return _supportsSwitchAccount; }

  void onEnterTransitionFinished() override;
  void onExit() override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

  void showSyncProgress(const std::string& text) override { _showProgressTimer(text); }
  void updateSyncProgress(const std::string& text, int percent) override { _updateProgressTimer(text, percent); }
  void hideSyncProgress() override { _hideProgressTimer(); }
  void resumeRoad() override { login(); }

 private:
  // The zone becomes the chosen one: id, the player's zone, the zone holder's address and the label.
  void chooseZone(int zoneId);
  // The chosen zone when the list offers it, else the list's default one.
  void chooseOfferedZone();
  void sendEnterGame();
  void postForm(const std::string& url, const std::string& body, const char* tag, bool gzip,
                void (LoginScene::*handler)(engine::HttpService*, const engine::HttpResult&));
  void showMessage(const std::string& text);

  engine::TextLabel* _serverSelectedLabel = nullptr;  // not retained: parts of the layout tree
  engine::Node* _switchUserLabel = nullptr;
  engine::TapItem* _defaultServerMenuItem = nullptr;
  engine::TextLabel* _stateLabel = nullptr;
  engine::TapItem* _enterGameMenuItem = nullptr;
  engine::TapItem* _switchAccountMenuItem = nullptr;
  engine::TextLabel* _appVersion = nullptr;
  engine::Sprite* _loadingSprite = nullptr;
  engine::TextLabel* _progressLabel = nullptr;
  LayoutMembers _members;

  int _zoneId = 0;
  bool _supportsSwitchAccount = true;
  engine::Retained<engine::ProgressFill> _progressTimer;
  engine::Retained<ZoneDataSync> _sync;
  engine::Retained<AccountDialogsHelper> _accounts;
  // The channel was asked to open and has not opened or closed since.
  bool _waitingForSocket = false;
  // The enter-game request whose reply is awaited, so that reply is handled once.
  engine::Retained<JsonRequest> _enterGameRequest;
  bool _entering = false;
};

class LoginSceneLoader : public NodeLoader<LoginSceneLoader, LoginScene, engine::LayerBuilder> {};
