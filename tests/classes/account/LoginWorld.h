#pragma once

#include <gtest/gtest.h>

#include <json/value.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/WorldBuilder.h"
#include "runtime/GameEventListener.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDirs.h"
#include "tests/support/TouchInjector.h"

class LoginScene;
class ContinueRewardLayer;
class ErrorDialog;

// The application's Java side as the login road reaches it: the device helper (network up, version "1.2.3")
// and the channel class. init and login answer with their notification on the next frame.
class JavaSideStandIn {
 public:
  JavaSideStandIn();
  ~JavaSideStandIn();
  JavaSideStandIn(const JavaSideStandIn&) = delete;
  JavaSideStandIn& operator=(const JavaSideStandIn&) = delete;

  bool networkUp = true;
  bool initialised = true;
  bool loggedIn = true;
  bool supportsSwitchAccount = true;
  // The zone login's form body.
  std::string form = "uid=demo&token=demo-token";
  std::string uin = "demo";
  // Channel methods called, in order ("init", "login", "updateApp <url>", ...), the frequent queries left out.
  std::vector<std::string> calls;
};

// The phases of the road the event bus hears, in order.
class PhaseRecorder : public GameEventListener {
 public:
  explicit PhaseRecorder(std::vector<std::string>& log) : _log(log) {}
  void onGetZoneList() override { _log.push_back("getZoneList"); }
  void onSyncGameDataStart() override { _log.push_back("syncGameDataStart"); }
  void onSyncGameDataEnd() override { _log.push_back("syncGameDataEnd"); }
  void onSyncZoneDataStart() override { _log.push_back("syncZoneDataStart"); }
  void onSyncZoneDataEnd() override { _log.push_back("syncZoneDataEnd"); }
  void onLoadGameDataStart() override { _log.push_back("loadGameDataStart"); }
  void onLoadGameDataEnd() override { _log.push_back("loadGameDataEnd"); }
  void onPlatformLoginBegin() override { _log.push_back("platformLoginBegin"); }
  void onPlatformLoginSuccessed() override { _log.push_back("platformLoginSuccessed"); }
  void onLoginBegin() override { _log.push_back("loginBegin"); }
  void onLoginSuccessed() override { _log.push_back("loginSuccessed"); }
  void onEnterGameBegin() override { _log.push_back("enterGameBegin"); }
  void onEnterGameSuccessed() override { _log.push_back("enterGameSuccessed"); }
  void onLogout() override { _log.push_back("logout"); }

 private:
  std::vector<std::string>& _log;
};

// The demo world of devserver/data (the package, zone 1's tables, the demo and new players) on a loopback
// server, and a client set up as start-up does it: the packaged layouts, a fresh writable folder, the
// configuration the server wrote, the platform client's worker, the localised texts and a recorder on the
// event bus. Real sockets throughout; the game's clock is manual.
class LoginWorld : public ::testing::Test {
 protected:
  // Channel accounts: "demo" (level 5, maps passed), "returning" (the same at level 1) and any other uid a
  // new player.
  static devserver::WorldBuilder demoWorld();
  // A copy of devserver/data/players/<name>.json.
  static Json::Value demoPlayer(const std::string& name);

  LoginWorld();
  ~LoginWorld() override;
  void SetUp() override;
  // The world the server starts with; the demo world unless a test replaces it before SetUp.
  devserver::WorldBuilder world = demoWorld();
  // When set, the server reads its world from this data folder instead.
  std::string dataFolder;
  // Starts the server (once) and configures the client for it.
  void startServer();

  // Runs the login scene as the first scene and steps until it has entered.
  LoginScene* startLogin();
  // Starts the road and waits for its pause with zone 1 shown.
  LoginScene* untilZoneShown();
  // The zone label shows zone 1 ("S1 Demo", or the given text).
  bool zoneShown() const;
  std::string zoneLabel = "S1 Demo";
  // With the channel account of the uid: to the pause, the log-in tap, and on to the scene.
  void enterAs(const std::string& uid, int scene);
  // The login screen of the running scene, or null.
  LoginScene* screen() const;
  // Steps frames (sleeping a little between them, so sockets move) until done holds; false after 30 s.
  bool waitFor(const std::function<bool()>& done);
  // Steps a few dozen frames with short sleeps, so that anything still on its way arrives.
  void settle();
  // Messages of the boxes shown on the running scene, oldest first.
  std::vector<std::string> messages() const;
  // Confirms every box shown (touching its confirm button) and steps a frame.
  void confirmMessages();
  // The continuous-login reward shown on the login screen, or null.
  ContinueRewardLayer* reward() const;
  // Steps until the scene with the id runs, confirming the continuous-login reward when it shows first.
  bool enterScene(int id);
  // Confirms the boxes, then taps the log-in button.
  void tapLogin();
  // The running scene's id (its tag); -1 without one.
  int sceneId() const;
  // Steps until the scene with the id runs.
  bool waitForScene(int id);
  // How many requests of the type the channel has had, and of a servlet or path over HTTP.
  std::size_t socketCount(const std::string& type);
  std::size_t pathCount(const std::string& path);
  // The phases heard since the last call.
  std::vector<std::string> takePhases();

  testing_support::FrameStepper frames;
  testing_support::TempWritableDir writable;
  testing_support::LogCapture logs;
  testing_support::TouchInjector touches;
  JavaSideStandIn java;
  std::unique_ptr<testing_support::LoopbackServer> server;
  std::vector<std::string> phases;
};
