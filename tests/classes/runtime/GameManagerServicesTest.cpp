/*
 * Exercises the game manager's services around the screens: spinner, message boxes, reply checks,
 * session check, notice polling, role pushes, maps, settings, sound and tutorial triggers. Replies
 * are scripted on a fake HTTP service before the call under test, and frames are then stepped so
 * that the transfer and its callbacks run. Effects are read from what is on screen, from the user
 * data, from the recorded events and from a count of RoleUpdated notifications. Starting values
 * matter throughout: 45 gems, role 7 and a bottom screen that is the settings.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "base/CallbackHelper.h"
#include "engine/base/Clock.h"
#include "engine/net/HttpService.h"
#include "engine/scene/Stage.h"
#include "engine/services/Audio.h"
#include "engine/services/Notifier.h"
#include "engine/services/Settings.h"
#include "runtime/CCActivityIndicator.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GameEventManager.h"
#include "runtime/GemNotEnoughDialog.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/classes/runtime/RecordingListener.h"
#include "tests/support/LogCapture.h"

using engine::HttpMethod;
using engine::Stage;
using testing_support::FakeHttp;

namespace {

// Adds nothing to its base; the notifier needs an object to register the subscription under.
class Observer : public engine::RefCounted {};

// A player with 45 gems on a screen that sends nothing of its own (the settings), with localised network texts and a
// recording listener on the bus.
struct GameManagerServicesTest : ManagerFixture {
  void SetUp() override {
    // The base comes first, since the lines below use the manager and the fakes it sets up.
    ManagerFixture::SetUp();
    // The first three texts are the ones the reply checks show for no network, a failed status and
    // a failed transfer; the last has two placeholders on purpose, to see how many get replaced.
    texts(R"({"1": {"stringId": "msg_1", "zh": "no network"}, "2": {"stringId": "msg_2", "zh": "failed"},
              "3": {"stringId": "msg_3", "zh": "transfer failed"}, "4": {"stringId": "error30", "zh": "pay # gems? #"}})");
    merge(R"({"role": {"roleId": 7, "level": 3, "coin": 45}})");
    GameEventManager::shared()->addListenner(new RecordingListener(events));
    start(kSceneSetting);
    // Registered after the player and the screen are in place, so the count covers what the test
    // itself causes.
    engine::Notifier::shared().observe(observer, "RoleUpdated", [this](engine::RefCounted*) { ++roleUpdates; });
  }
  void TearDown() override {
    // Gives back the reference the fixture holds from creating the observer with new.
    observer->release();
    ManagerFixture::TearDown();
  }

  // Answers the next request of the method to the servlet.
  void answer(HttpMethod method, const std::string& servlet, const std::string& body, int status = 200) {
    FakeHttp::Reply r;
    r.status = status;
    r.body = body;
    // A negative status stands for a transfer that fails before any HTTP status arrives.
    r.transferFails = status < 0;
    http->script(method, "http://zone.test/" + servlet, r);
  }
  std::vector<ErrorDialog*> boxes() { return onScreen<ErrorDialog>(); }
  std::string lastBoxText() {
    std::vector<ErrorDialog*> all = boxes();
    // The placeholder text lets a table row expect that no box is up.
    return all.empty() ? std::string("(none)") : all.back()->message();
  }
  // Presses the confirm of the newest box and lets its callback run.
  void confirmBox() {
    std::vector<ErrorDialog*> all = boxes();
    ASSERT_FALSE(all.empty());
    all.back()->confirmClicked(nullptr, 32);
    // The callback of a confirm runs in a later frame and not inside the click, so frames have to
    // pass before its effects can be checked.
    f.stepFrames(2);
  }
  std::size_t sent(HttpMethod method, const std::string& servlet) {
    return http->count(method, "http://zone.test/" + servlet);
  }

  std::vector<std::string> events;
  Observer* observer = new Observer();
  int roleUpdates = 0;
};

}  // namespace

TEST_F(GameManagerServicesTest, InitialisationSetsTimeoutsTimerAndSwitches) {
  EXPECT_EQ(engine::HttpService::shared().connectTimeout(), 10);
  EXPECT_EQ(engine::HttpService::shared().readTimeout(), 10);
  // The poll timer is scheduled from the start even though polling is still switched off; the
  // switches are tested at each poll.
  EXPECT_TRUE(engine::Timers::shared().isScheduled(gm, "GameManager::fetchNotices"));
  EXPECT_FLOAT_EQ(gm->exploreCameraStartDelay, 0.4f);
  EXPECT_FLOAT_EQ(gm->exploreStepMoveTime, 0.275f);
  EXPECT_FLOAT_EQ(gm->exploreCameraMoveTime, 0.275f);
  EXPECT_EQ(gm->exploreStepPreDelay + gm->exploreStepPostDelay + gm->exploreCameraPostDelay, 0);
  EXPECT_FALSE(gm->isEnteredGame());
  EXPECT_FALSE(gm->isFetchNoticesEnabled());
  EXPECT_EQ(engine::Audio::shared().musicVolume(), 1);
  EXPECT_EQ(engine::Audio::shared().effectsVolume(), 1);
}

TEST_F(GameManagerServicesTest, APurgedManagerIsNotMadeAgainByTheFramesThatFollow) {
  GameManager::purgeSharedManager();
  // The pointer is dropped because the manager it named is gone.
  gm = nullptr;
  // A value other than the 10 set by initialisation serves as a marker: if a frame made a new
  // manager, it would be overwritten.
  engine::HttpService::shared().setTimeouts(3, 3);
  f.stepFrames(3);
  EXPECT_EQ(engine::HttpService::shared().connectTimeout(), 3) << "a new manager's init sets 10";
}

TEST_F(GameManagerServicesTest, SpinnerShownTwiceLeavesOne) {
  gm->showActivityIndicator();
  gm->showActivityIndicator();
  std::vector<CCActivityIndicator*> spinners = onScreen<CCActivityIndicator>();
  ASSERT_EQ(spinners.size(), 1u);
  EXPECT_EQ(spinners[0]->z(), 999);
  EXPECT_TRUE(gm->isIndicatorActived());
  // Touches are not delivered while the spinner is up, and hiding it has to switch them on again,
  // or the screen would stay dead.
  EXPECT_FALSE(engine::TouchRouter::shared().delivery());
  gm->hideActivityIndicator();
  EXPECT_TRUE(onScreen<CCActivityIndicator>().empty());
  EXPECT_FALSE(gm->isIndicatorActived());
  EXPECT_TRUE(engine::TouchRouter::shared().delivery());
  // Hiding with no spinner up is allowed.
  gm->hideActivityIndicator();
}

TEST_F(GameManagerServicesTest, SpinnerOnAGivenNode) {
  engine::Node* holder = engine::Node::create();
  Stage::shared().running()->addChild(holder);
  gm->showActivityIndicator(holder);
  ASSERT_EQ(holder->childCount(), 1u);
  EXPECT_NE(dynamic_cast<CCActivityIndicator*>(holder->children()[0]), nullptr);
  gm->showActivityIndicator();
  // The spinner is a single one for the whole manager: showing it without a node takes it away
  // from the holder and puts it on the running scene.
  EXPECT_EQ(holder->childCount(), 0u);
  EXPECT_EQ(onScreen<CCActivityIndicator>().size(), 1u);
  gm->hideActivityIndicator();
}

TEST_F(GameManagerServicesTest, MessageBoxesAndThePayConfirmation) {
  gm->showMessageBox("hello");
  EXPECT_EQ(lastBoxText(), "hello");
  EXPECT_TRUE(boxes().back()->autoRemovesFromParent());
  int confirmed = 0, back = 0;
  gm->showPayConfirmMessageBox(30, CallbackHelper::create([&] { ++confirmed; }),
                               CallbackHelper::create([&] { ++back; }));
  // Only the first placeholder takes the number; the second stays as it is.
  EXPECT_EQ(lastBoxText(), "pay 30 gems? #");
  confirmBox();
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(back, 0);
  // The confirmed box has removed itself, which leaves the "hello" box beneath it.
  EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(GameManagerServicesTest, GemCheck) {
  // The check is inclusive: a price of 45 with 45 gems passes and opens no dialog.
  EXPECT_TRUE(gm->checkGemIsEnough(45));
  EXPECT_TRUE(onScreen<GemNotEnoughDialog>().empty());
  EXPECT_FALSE(gm->checkGemIsEnough(120));
  std::vector<GemNotEnoughDialog*> dialogs = onScreen<GemNotEnoughDialog>();
  ASSERT_EQ(dialogs.size(), 1u);
  dialogs[0]->confirmClicked(nullptr, 32);
  f.stepFrames(2);
  EXPECT_TRUE(onScreen<GemNotEnoughDialog>().empty());
  EXPECT_EQ(gm->getCurrentSceneId(), kScenePay);
  // The pay screen is pushed on top of the settings, so going back remains possible.
  EXPECT_EQ(Stage::shared().depth(), 2u);
}

TEST_F(GameManagerServicesTest, ServletReplyChecks) {
  // The passes column is the result of the check, the box column the text on screen. A failed
  // transfer is told apart by the network state, and a body that is not JSON fails without a box.
  // Code 3 passes this check without a box, whereas code 5 fails and shows its description.
  struct Case {
    int status;
    const char* body;
    bool network;
    bool passes;
    const char* box;
  } cases[] = {
      {-1, "", true, false, "transfer failed"},
      {-1, "", false, false, "no network"},
      {500, "", true, false, "failed"},
      {200, R"({"errorCode": {"code": 3, "desc": "refused"}})", true, true, "(none)"},
      {200, R"({"errorCode": {"code": 0}})", true, true, "(none)"},
      {200, R"({"role": {}})", true, true, "(none)"},
      {200, "not json", true, false, "(none)"},
      {200, R"({"errorCode": {"code": 5, "desc": "session lost"}})", true, false, "session lost"},
  };
  for (const Case& c : cases) {
    // The hook refers to the loop's row, so it is set afresh for each one.
    RuntimeLinks::shared().networkAvailable = [&] { return c.network; };
    answer(HttpMethod::Post, "PublicServlet", c.body, c.status);
    // Starts as true, so a row that expects false also proves that the callback ran.
    bool passed = true;
    auto* call = engine::HttpCall::create();
    call->setUrl("http://zone.test/PublicServlet");
    call->setMethod(HttpMethod::Post);
    call->setCallback(nullptr,
                      [&](engine::HttpService*, const engine::HttpResult& r) { passed = gm->checkResponse(r); });
    engine::HttpService::shared().send(call);
    // The callback writes to a local of this round, so the call has to finish before the round
    // ends.
    f.stepFrames(2);
    EXPECT_EQ(passed, c.passes) << c.status << " " << c.body;
    EXPECT_EQ(lastBoxText(), c.box) << c.status << " " << c.body;
    // The list is a copy, so boxes can be removed while walking it; without the removal a later
    // row expecting "(none)" would find an old box.
    for (ErrorDialog* box : boxes()) box->removeFromParent();
  }
}

TEST_F(GameManagerServicesTest, LostSessionReturnsToLoginOnlyOnConfirm) {
  gm->pushSceneWithID(kSceneVip, kTransitionNone);
  f.step();
  EXPECT_FALSE(gm->checkResponseCode(5, "please log in again", nullptr));
  // The check fails at once, but the screen stays until the player confirms.
  EXPECT_EQ(gm->getCurrentSceneId(), kSceneVip);
  EXPECT_EQ(lastBoxText(), "please log in again");
  confirmBox();
  EXPECT_EQ(gm->getCurrentSceneId(), kSceneLogin);
  // Returning to the login replaces the whole stack of two screens, so nothing of the lost session
  // is left to go back to.
  EXPECT_EQ(Stage::shared().depth(), 1u);
}

TEST_F(GameManagerServicesTest, SocketReplyCodes) {
  int errors = 0;
  EXPECT_TRUE(gm->checkResponseCode(0, "", nullptr));
  EXPECT_TRUE(boxes().empty());
  // With a code and text given directly, code 3 does fail and show a box, and the error callback
  // waits for the confirm. The screen stays where it was, unlike with code 5.
  EXPECT_FALSE(gm->checkResponseCode(3, "not enough energy", CallbackHelper::create([&] { ++errors; })));
  EXPECT_EQ(lastBoxText(), "not enough energy");
  confirmBox();
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(gm->getCurrentSceneId(), kSceneSetting);
}

TEST_F(GameManagerServicesTest, SessionCheckOnlyWithASession) {
  // Without a session id there is nothing to check, and no request goes out.
  gm->checkSession();
  EXPECT_TRUE(http->requests().empty());
  session = "S1";
  answer(HttpMethod::Get, "CheckLoginServlet", R"({"errorCode": {"code": 0}, "role": {"coin": 60}})");
  gm->checkSession();
  ASSERT_EQ(http->requests().size(), 1u);
  EXPECT_EQ(http->requests()[0].url, "http://zone.test/CheckLoginServlet?gsessionId=S1");
  EXPECT_TRUE(gm->isIndicatorActived() || !onScreen<CCActivityIndicator>().empty());
  f.stepFrames(2);
  EXPECT_TRUE(onScreen<CCActivityIndicator>().empty());
  EXPECT_EQ(User::Self()->coin, 60);
  EXPECT_EQ(roleUpdates, 1);
  // Gems went from 45 to 60, so a diff would have fired an event; the role update is sent all the
  // same.
  EXPECT_TRUE(events.empty()) << "the session check merges without diffing";
}

TEST_F(GameManagerServicesTest, DeadSessionEndsOnTheLoginScreen) {
  session = "S1";
  // Two screens on top of the settings make the stack three deep, so a depth of 1 afterwards shows
  // that all were cleared.
  for (int id : {kSceneVip, kSceneActivity}) gm->pushSceneWithID(id, kTransitionNone);
  f.step();
  answer(HttpMethod::Get, "CheckLoginServlet", R"({"errorCode": {"code": 7, "desc": "expired"}})");
  gm->checkSession();
  f.stepFrames(2);
  EXPECT_EQ(Stage::shared().depth(), 1u);
  EXPECT_EQ(topTag(), kSceneLogin);
  EXPECT_EQ(roleUpdates, 0);
  // A refused session check goes to the login directly, without the box and confirm that a lost
  // session in another reply needs.
  EXPECT_TRUE(boxes().empty());
}

TEST_F(GameManagerServicesTest, NoticePollSendsOnlyInTheGame) {
  session = "S1";
  answer(HttpMethod::Post, "NoticeServlet", R"({"errorCode": {"code": 0}, "role": {"coin": 50}})");
  // Each of these polls lacks something: first entering the game and the switch, then the switch
  // alone, then the session. None of them may send a request or reconnect the socket.
  gm->fetchNotices(60);
  gm->setEnteredGame(true);
  gm->fetchNotices(60);
  gm->enableFetchNotices(true);
  session.clear();
  gm->fetchNotices(60);
  EXPECT_TRUE(http->requests().empty());
  EXPECT_EQ(connects, 0);
  session = "S1";
  gm->fetchNotices(60);
  ASSERT_EQ(http->requests().size(), 1u);
  const engine::HttpRequestData& request = http->requests()[0];
  EXPECT_EQ(request.url, "http://zone.test/NoticeServlet?gsessionId=S1");
  // The body is the empty object {} percent-encoded, with { as %7B and } as %7D, under the form
  // name data.
  EXPECT_EQ(std::string(request.body.begin(), request.body.end()), "data=%7B%7D") << "the JSON as a form value";
  EXPECT_EQ(request.headers, std::vector<std::string>{"Accept-Encoding: gzip"});
  EXPECT_EQ(connects, 1);
  // Still in flight: the next poll sends nothing and does not reconnect.
  gm->fetchNotices(60);
  EXPECT_EQ(http->requests().size(), 1u);
  EXPECT_EQ(connects, 1);
  f.stepFrames(2);
  EXPECT_FALSE(gm->isNoticeRequestInFlight());
  // The diff runs before the merge, so it sees 45 against 50 and reports 5; the session check has
  // no such step.
  EXPECT_EQ(events, std::vector<std::string>{"getGem 5 Notice"});
  EXPECT_EQ(User::Self()->coin, 50);
  EXPECT_EQ(roleUpdates, 1);
}

TEST_F(GameManagerServicesTest, NoticePollRunsEverySixtySeconds) {
  session = "S1";
  gm->setEnteredGame(true);
  gm->enableFetchNotices(true);
  answer(HttpMethod::Post, "NoticeServlet", "not json");
  // The steps add up to 59.5, 60.5 and 120.5 seconds, so the polls due at 60 and 120 fall well
  // inside the second and third, clear of rounding in the frame times.
  f.stepFor(59.5f);
  EXPECT_EQ(sent(HttpMethod::Post, "NoticeServlet"), 0u);
  f.stepFor(1.0f);
  EXPECT_EQ(sent(HttpMethod::Post, "NoticeServlet"), 1u);
  f.stepFor(60.0f);
  EXPECT_EQ(sent(HttpMethod::Post, "NoticeServlet"), 2u);
  EXPECT_EQ(roleUpdates, 0) << "failures are silent";
  EXPECT_TRUE(boxes().empty());
}

TEST_F(GameManagerServicesTest, NoticePollWithoutAPlayerSendsNothing) {
  session = "S1";
  gm->setEnteredGame(true);
  gm->enableFetchNotices(true);
  // The session and both switches are in place, so the absent player alone holds the poll back.
  User::Self()->clear();
  gm->fetchNotices(60);
  EXPECT_TRUE(http->requests().empty());
}

TEST_F(GameManagerServicesTest, RolePushBeforeEnteringIsIgnored) {
  gm->syncRoleData(parse(R"({"reason": 1, "role": {"coin": 90}})"));
  // The push is dropped whole: neither the user data nor the notification count changes.
  EXPECT_EQ(User::Self()->coin, 45);
  EXPECT_EQ(roleUpdates, 0);
  gm->setEnteredGame(true);
  gm->syncRoleData(parse(R"({"reason": 7, "role": {"coin": 90}})"));
  // An empty push merges nothing and fires no event, but it still sends the second role update.
  gm->syncRoleData(Json::Value());
  EXPECT_EQ(events, std::vector<std::string>{"getGem 45 未知"});
  EXPECT_EQ(User::Self()->coin, 90);
  EXPECT_EQ(roleUpdates, 2);
}

TEST_F(GameManagerServicesTest, RolePushReasons) {
  const char* expected[] = {"未知",       "充值",     "竞技场战斗", "boss战结束奖励,",
                            "积分墙奖励", "碎片掠夺", "排位赛奖励", "未知"};
  // The reason is the index into the list. Values outside 1 to 6 give the text for unknown, so a
  // number the client does not know still yields a usable label.
  for (int reason = 0; reason <= 7; ++reason) EXPECT_STREQ(GameManager::rolePushReason(reason), expected[reason]);
  EXPECT_STREQ(GameManager::rolePushReason(-1), "未知");
}

TEST_F(GameManagerServicesTest, MapsAndRegions) {
  EXPECT_EQ(gm->getCurrentMapId(), 101);
  EXPECT_EQ(gm->getCurrentRegionId(), 1);
  EXPECT_EQ(gm->getCurrentMapPath(), "Map/Map_0101.tmx");
  EXPECT_EQ(gm->getCurrentWeather(), "Snow");
  EXPECT_EQ(gm->getCurrentPvEMask(), "CCBPublish/CCB/Mask_Region1.ccbi");
  EXPECT_EQ(gm->getCurrentBattleField(), "Battle_Snow");
  gm->selectMap(205);
  // The selected map is kept in the user data, and the region follows from it: 205 / 100 gives 2.
  EXPECT_EQ(User::Self()->mapId, 205);
  EXPECT_EQ(gm->getCurrentRegionId(), 2);
  EXPECT_EQ(gm->getCurrentWeather(), "");
  EXPECT_EQ(gm->getCurrentPvEMask(), "");
  EXPECT_EQ(gm->getCurrentBattleField(), "Battle_Desert");
  gm->selectRegion(7);
  // Selecting a region leaves the map alone, so the two can differ until the next map is selected.
  EXPECT_EQ(gm->getCurrentMapId(), 205);
  EXPECT_EQ(gm->getCurrentRegionId(), 7);
  gm->selectMap(1299);
  EXPECT_EQ(gm->getCurrentWeather(), "");
  // INT_MAX is the answer when no previous map is known for the id, so callers must not treat it
  // as a map.
  EXPECT_EQ(GameManager::previousMap(101), INT_MAX);
  EXPECT_TRUE(GameManager::getRegionMapIds(1).empty());
}

TEST_F(GameManagerServicesTest, MapKinds) {
  struct Case {
    int map;
    bool pve, grass, trial, cave;
  } cases[] = {{149, true, false, false, false}, {150, false, false, false, false}, {190, false, true, false, false},
               {191, false, false, true, false}, {199, false, false, false, true},  {101, true, false, false, false},
               {-150, true, false, false, false}};
  // The rows sit on the borders between kinds: 149 is still a pve map, 150 is of no kind, and 190,
  // 191 and 199 are one kind each. All four questions are asked of each map, so a map answering to
  // two kinds would fail.
  for (const Case& c : cases) {
    EXPECT_EQ(GameManager::isPveMap(c.map), c.pve) << c.map;
    EXPECT_EQ(GameManager::isGrassMap(c.map), c.grass) << c.map;
    EXPECT_EQ(GameManager::isChallengeAreaMap(c.map), c.trial) << c.map;
    EXPECT_EQ(GameManager::isCaveMap(c.map), c.cave) << c.map;
  }
  // The region is the id without its last two digits: 1205 gives 12, and back again 12 * 100 + 1
  // gives 1201.
  EXPECT_EQ(GameManager::inferRegionIdFromMapId(1205), 12);
  EXPECT_EQ(GameManager::inferFirstMapInRegion(12), 1201);
}

TEST_F(GameManagerServicesTest, HudHeroSiteIsStoredPerZoneAndRole) {
  engine::Settings::shared().setInt("LastLoginServerID", 3);
  // The key joins the zone 3 from the settings and the role id 7, so players on one device keep
  // separate values.
  EXPECT_EQ(gm->getUserHudHeroKey(), "HudHeroSitePosPrefix:3:7");
  EXPECT_EQ(gm->getUserHudHeroPos(), 0);
  gm->setUserHudHeroPos(4);
  EXPECT_EQ(gm->getUserHudHeroPos(), 4);
  EXPECT_TRUE(std::filesystem::exists(writable.path() + "settings.json"));
  // Reading the file back drops what is held in memory, so the 4 can only come from disk; setting
  // the position therefore saves without a further call.
  engine::Settings::shared().reloadFromDisk();
  EXPECT_EQ(engine::Settings::shared().getInt("HudHeroSitePosPrefix:3:7", 0), 4);
}

TEST_F(GameManagerServicesTest, SoundSwitchesAndHeroSounds) {
  gm->enableSound(false);
  EXPECT_FALSE(gm->isSoundEnable());
  // Switching sound off works through the volume, which goes to 0 and returns to 1.
  EXPECT_EQ(engine::Audio::shared().effectsVolume(), 0);
  gm->enableSound(true);
  EXPECT_EQ(engine::Audio::shared().effectsVolume(), 1);
  // Forgets the calls made so far, so the list below holds the hero sounds alone.
  engine::Audio::shared().clearCalls();
  // Fixes the random draw, so the outcome for the first hero is the same on each run.
  engine::Random::shared().script({3});
  gm->playHeroSFX("hero_5001");
  for (const char* key : {"hero_5002", "hero_5003", "hero_9999"}) gm->playHeroSFX(key);
  // One entry for four keys: the other three heroes, among them the made-up 9999, play nothing.
  EXPECT_EQ(engine::Audio::shared().calls(), std::vector<std::string>{"playEffect Sound/skill_b.mp3 loop=0"});
}

TEST_F(GameManagerServicesTest, ClusterIdAndWebView) {
  // Read before the hook below is set; once it gives 12, the id is returned as text.
  EXPECT_EQ(gm->getClusterId(), "0");
  RuntimeLinks::shared().clusterId = [] { return 12LL; };
  EXPECT_EQ(gm->getClusterId(), "12");
  testing_support::LogCapture log;
  // A file address is refused and the refusal logged, which is what the check looks for.
  gm->showWebView("file:///etc/passwd");
  EXPECT_TRUE(log.containsText("web view: refused address"));
}

TEST_F(GameManagerServicesTest, TutorialTriggersFromScreens) {
  std::vector<std::string> launched;
  // An empty name means that the trigger has no tutorial, and nothing may then be launched.
  RuntimeLinks::shared().tutorialFor = [](const std::string& trigger) {
    return trigger == "none" ? std::string() : "tut-" + trigger;
  };
  RuntimeLinks::shared().launchTutorial = [&](const std::string& name, engine::Node* node, int z,
                                              SequentialUIPlayer* player) {
    // Writes down the tag and height of each launch, and adds "queued" if a player is passed, so
    // the expected lines also show that none is.
    launched.push_back(name + " node=" + std::to_string(node ? node->tag() : -1) + " z=" + std::to_string(z) +
                       (player ? " queued" : ""));
  };
  engine::Node* node = engine::Node::create();
  node->setTag(5);
  gm->launchTutorialFromUI("a");
  gm->launchTutorialFromUI("b", node);
  gm->launchTutorialFromUI("c", node, 30);
  gm->launchTutorialFromUI("none");
  // Without a node the launch gets one tagged 30, and the height is 10 unless given. The trigger
  // "none" leaves no line.
  EXPECT_EQ(launched, (std::vector<std::string>{"tut-a node=30 z=10", "tut-b node=5 z=10", "tut-c node=5 z=30"}));
}

TEST_F(GameManagerServicesTest, TheSessionIdNeverReachesTheLog) {
  testing_support::LogCapture log;
  session = "s3cr3tSession";
  gm->setEnteredGame(true);
  gm->enableFetchNotices(true);
  // Both replies fail, one in transfer and one by status, because failures are where request
  // addresses are likely to be logged.
  answer(HttpMethod::Get, "CheckLoginServlet", "", -1);
  answer(HttpMethod::Post, "NoticeServlet", "", 503);
  gm->checkSession();
  gm->fetchNotices(60);
  f.stepFrames(3);
  ASSERT_EQ(http->requests().size(), 2u);
  // Shows that the request was logged at all; without this the next check would also pass on an
  // empty log.
  EXPECT_TRUE(log.containsText("CheckLoginServlet"));
  EXPECT_FALSE(log.containsText("s3cr3tSession"));
}
