#pragma once

#include <json/value.h>

#include <deque>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/scene/Scene.h"
#include "runtime/GameUserContext.h"
#include "runtime/SceneIds.h"

namespace engine {
class HttpCall;
class HttpResult;
class HttpService;
class Node;
}  // namespace engine
class CallbackHelper;
class CCActivityIndicator;
class JsonResponse;
class WebSocketDelegate;
class SequentialUIPlayer;
class WebScene;

// The process-wide service object of the client: scene switching by id, function locks, the shared message
// boxes and busy spinner, reply checks, the session check and the notice poll, music and sound, the current
// map and region, stored per-player settings, tutorial triggers and the web view. Made on first use, never
// released. Main thread only.
class GameManager : public engine::RefCounted {
 public:
  static constexpr float kNoticePollSeconds = 60.0f;
  static constexpr int kSpinnerZ = 999;
  static constexpr int kTutorialZ = 10;
  static constexpr float kLockTipSeconds = 1.5f;

  static GameManager* sharedGameManager();
  // Lets go of the manager, with its timers, channel listener and the Java side's per-frame refresh, once the
  // Java side's copies are refreshed: the next sharedGameManager() makes and initialises a new one.
  static void purgeSharedManager();
  bool init();

  // Read by the explore screen when it builds the moves of a walk (seconds).
  float exploreCameraStartDelay = 0.4f;
  float exploreStepPreDelay = 0;
  float exploreStepMoveTime = 0.275f;
  float exploreStepPostDelay = 0;
  float exploreCameraMoveTime = 0.275f;
  float exploreCameraPostDelay = 0;

  void setEnteredGame(bool entered) { _enteredGame = entered; }
  bool isEnteredGame() const { return _enteredGame; }
  // On while the hub or the explore screen shows.
  void enableFetchNotices(bool on) { _fetchNoticesEnabled = on; }
  bool isFetchNoticesEnabled() const { return _fetchNoticesEnabled; }

  // Scene switching. Each new scene is tagged with its id; the transition wraps it. The scene made, or null
  // when the screen is locked or the id makes no scene.
  engine::Scene* runSceneWithID(int id, int transition);
  engine::Scene* replaceSceneWithID(int id, int transition);
  // Replaces the whole stack; nothing is purged.
  engine::Scene* replaceRootSceneWithID(int id, int transition);
  // Pushing the screen already on top is ignored.
  engine::Scene* pushSceneWithID(int id, int transition);
  // On the bottom scene it replaces it by the hub instead.
  void popScene(int transition);
  void returnToLogin();
  // A new scene of the id from the factory the application installed; null before one is installed.
  engine::Scene* createSceneWithID(int id);
  using SceneFactory = engine::Scene* (*)(int sceneId);
  // Installed once by the application's assembly, which alone knows every screen.
  static void setSceneFactory(SceneFactory factory);
  // Null for the transition -1 (the scene is used as it is).
  engine::Scene* createTransitionScene(int transition, engine::Scene* scene);
  // The music of entering newId from leftId.
  void updateBGM(int newId, int leftId);
  void playTutorialWhenNeeded(engine::Scene* scene);
  // -1 until the first switch.
  int getCurrentSceneId() const { return _currentSceneId; }
  const std::string& getCurrentBGMFile() const { return _bgmFile; }

  // Function locks: true while the function is locked; with show, its tip is shown then.
  bool checkFunctionIsLock(const char* name, bool show);
  bool checkFunctionIsLock(SCENE_ID id, bool show);

  // Message boxes on the running scene; nothing without one. The integer has no effect (callers pass -1).
  void showMessageBox(const std::string& text, CallbackHelper* confirm, int);
  void showMessageBox(const std::string& text);
  void showMessageBox(const std::string& text, CallbackHelper* confirm, CallbackHelper* back);
  // The localised "error30" with its first "#" replaced by n.
  void showPayConfirmMessageBox(int n, CallbackHelper* confirm, CallbackHelper* back);
  // Its confirm opens the recharge screen.
  void showGemNotEnoughDialog(int needed);
  // Shows the not-enough-gems dialog when the player owns fewer than n gems.
  bool checkGemIsEnough(int n);

  // The one busy spinner, at z 999 on the node (the running scene by default); a second show replaces it.
  void showActivityIndicator(engine::Node* parent);
  void showActivityIndicator();
  void hideActivityIndicator();
  // A spinner is held and is in a running scene.
  bool isIndicatorActived() const;
  void enableInput();
  void disableInput();

  // The transport check of a servlet reply a screen received itself: false, with the network message, for a
  // failed transfer; false with the server's text (its confirm returns to login) for the lost session 5;
  // false without a message for a body that is not JSON; true otherwise.
  bool checkResponse(const engine::HttpResult& response, CallbackHelper* onError);
  bool checkResponse(const engine::HttpResult& response);
  // The check of a WebSocket reply's error: 0 passes; 5 shows the text and returns to login on confirm; any
  // other code shows the text with onError as its confirm.
  bool checkResponseCode(int code, const std::string& text, CallbackHelper* onError);

  // Re-validates the zone session after a return from the background (only while there is one).
  void checkSession();
  void onCheckSessionCompleted(engine::HttpService* service, const engine::HttpResult& response);
  // The notice poll: sends only in the game, with a session and a player, while no poll is in flight.
  void fetchNotices(float dt);
  void onFetchNoticeCompleted(engine::HttpService* service, const engine::HttpResult& response);
  bool isNoticeRequestInFlight() const;
  // The role push "CSN_Role": its "data" member, diffed and merged once the game has been entered.
  void syncRoleData(const Json::Value& data);
  // The channel's listener of "CSN_Role": the push's "data" (null without one) to syncRoleData.
  void onSyncRoleData(WebSocketDelegate* delegate, JsonResponse* response);
  // The event reason text of a role push reason.
  static const char* rolePushReason(int reason);

  void playBGM(const std::string& file, bool loop);
  void stopBGM();
  void setBGMVolume(float volume);
  void setSoundVolume(float volume);
  // Off keeps the track playing at volume 0.
  void enableBGM(bool on);
  void enableSound(bool on);
  bool isBGMEnable() const;
  bool isSoundEnable() const;
  void playHeroSFX(const std::string& key);

  // Map ids carry their region as id / 100 and their kind in id mod 100.
  void selectMap(int map);
  void selectRegion(int region) { _regionId = region; }
  int getCurrentRegionId() const { return _regionId; }
  // A player with no map starts on 101, region 1.
  int getCurrentMapId();
  static int inferRegionIdFromMapId(int map) { return map / 100; }
  static int inferFirstMapInRegion(int region) { return region * 100 + 1; }
  static bool isPveMap(int map) { return map % 100 < 50; }
  static bool isGrassMap(int map) { return map % 100 == 90; }
  static bool isChallengeAreaMap(int map) { return map % 100 == 91; }
  static bool isCaveMap(int map) { return map % 100 == 99; }
  std::string getCurrentMapPath();
  // The map to pass first; the largest int for a map without a row.
  static int previousMap(int map);
  // The campaign maps of a region, ascending.
  static std::deque<int> getRegionMapIds(int region);
  std::string getCurrentWeather();
  std::string getCurrentPvEMask();
  std::string getCurrentBattleField();
  // The page the trial-ground screen shows.
  int getChallengeAreaPage() const { return _challengeAreaPage; }
  void setChallengeAreaPage(int page) { _challengeAreaPage = page; }
  // Forgets the map, region and trial-ground page chosen, so the next player's own map is read again.
  void forgetMapChoice();

  // The formation site of the hero the explore HUD shows, per zone and role.
  std::string getUserHudHeroKey() const;
  int getUserHudHeroPos() const;
  void setUserHudHeroPos(int site);

  // The platform game data's cluster id in decimal; "0" without game data.
  std::string getClusterId() const;
  void showWebView(const std::string& url);

  void launchTutorialFromUI(const std::string& trigger);
  void launchTutorialFromUI(const std::string& trigger, engine::Node* node);
  void launchTutorialFromUI(const std::string& trigger, engine::Node* node, int z);
  void launchTutorialFromUI(const std::string& trigger, SequentialUIPlayer* player);

 private:
  GameManager() = default;
  ~GameManager() override;
  // Tags the scene, and the transition around it, with the id.
  engine::Scene* wrap(int id, int transition, engine::Scene* scene);
  engine::Scene* switchTo(int id, int transition, bool root);
  void showMessage(const std::string& text, CallbackHelper* confirm, CallbackHelper* back, bool choose);
  std::string environmentText(const char* key);
  void launchTutorial(const std::string& trigger, engine::Node* node, int z, SequentialUIPlayer* player);

  GameUserContext _userContext;
  Json::Value _bgmTable;
  Json::Value _lockTable;
  Json::Value _heroSfxTable;
  engine::Retained<CCActivityIndicator> _spinner;
  Json::Value _regionEnvironment;
  std::string _bgmFile;
  int _currentSceneId = -1;
  engine::WeakRef<engine::HttpCall> _pendingNotice;  // not owned: the HTTP client holds it while in flight
  int _regionId = 0;
  int _mapId = 0;
  int _challengeAreaPage = 0;
  engine::Retained<WebScene> _webScene;
  bool _enteredGame = false;
  bool _fetchNoticesEnabled = false;
};
