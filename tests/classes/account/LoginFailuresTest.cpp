// Each failure of the login road stops it with its text; the next tap on the log-in button resumes at the
// step that failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "account/LoginScene.h"
#include "data/L10NPrototype.h"
#include "data/LocalUserInfo.h"
#include "data/User.h"
#include "devserver/Fault.h"
#include "devserver/Match.h"
#include "engine/services/Settings.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "net/HttpHost.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "tests/classes/account/LoginWorld.h"
#include "tests/support/TransferFaults.h"

using devserver::Fault;
using devserver::Match;
using Ends = testing_support::TransferFault::Ends;

namespace {

// The test uses this path twice over: to arm a fault on the platform's game data request and to
// count how often the road asked for it.
const char kGameData[] = "/json";
const char kGate[] = "/gate/GetResourceServlet";
// The path carries zone id 1, so a login sent to another zone is not counted under it.
const char kZoneLogin[] = "/zone/1/PlatLoginServlet";

// Adds to LoginWorld a check that the road has stopped and two ways to change the server's answers
// during a test. The tests mostly share one shape: arm a fault or a switch, start or tap, compare
// stoppedWith() with the expected text, undo the cause, tap again and wait for the next scene or
// the shown zone. The request counts then tell which steps ran again and which were kept.
struct LoginFailures : LoginWorld {
  // Steps until a box shows, then a little longer, so that a road that did not stop would show.
  std::vector<std::string> stoppedWith() {
    // EXPECT is needed here because the ASSERT macros return without a value and so cannot stand
    // in a method that returns one. If no box shows in time, the list comes back empty and the
    // caller's comparison fails as well.
    EXPECT_TRUE(waitFor([&] { return !messages().empty(); }));
    settle();
    EXPECT_FALSE(GameManager::sharedGameManager()->isIndicatorActived()) << "the spinner is gone";
    return messages();
  }
  // Replaces one key in the current game data and hands the whole object back, so keys set by
  // earlier calls stay. The upgrade test builds its reply from three such calls and later turns
  // off need_upgrade alone.
  void setGameData(const char* key, const Json::Value& value) {
    Json::Value data = server->platform()->gameData();
    data[key] = value;
    server->platform()->setGameData(data);
  }
  // The change is captured by reference, so run() has to call it before this method returns.
  void switches(const std::function<void(devserver::Switches&)>& change) {
    server->server().run([&](devserver::World& w) { change(w.switches()); });
  }
};

}  // namespace

TEST_F(LoginFailures, AGameDataErrorStopsAtTheRoutingWhichTheTapAsksAgain) {
  startServer();
  Json::Value data = server->platform()->gameData();
  // The counter is shared because the handler is a const lambda that holds its captures by value:
  // it can raise the number behind the pointer, but not a plain int of its own. The first call
  // counts to 1 and gets the error, the second counts to 2 and gets the data.
  auto answered = std::make_shared<int>(0);
  server->platform()->onPlatform("CSQ_PlatGameData", [data, answered](const devserver::PlatformCall&) {
    return ++*answered == 1 ? devserver::PlatformReply::error(3, "unknown game") : devserver::PlatformReply::ok(data);
  });
  startLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{"unknown game"});
  // The zone list is the step after the routing, so no request on its path means that the error
  // let nothing through.
  EXPECT_EQ(pathCount(kGate), 0u);
  tapLogin();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
  EXPECT_EQ(pathCount(kGameData), 2u);
}

// The routing's transfer fails: the platform's network text shows once, the spinner goes, no game data is kept
// from the failed reply, and the next tap asks again.
TEST_F(LoginFailures, AFailedRoutingTransferShowsTheNetworkTextOnceAndKeepsNoGameData) {
  // The four faults run in one fixture. The first pass has no screen yet and opens the login;
  // later passes find it stopped at the routing and only tap.
  for (const Fault& fault : {Fault::drop(), Fault::close(), Fault::nonJson(), Fault::neverAnswer()}) {
    SCOPED_TRACE(fault.name());
    startServer();
    // The fault is armed for a single request, so it is used up by this pass and cannot spill into
    // the next one or into the final tap.
    server->server().fault(Match::raw(kGameData).once(), fault);
    // Taken anew in each pass, so the check below compares only this pass's request whatever the
    // earlier passes left in the log.
    const std::size_t before = pathCount(kGameData);
    if (!screen())
      startLogin();
    else
      tapLogin();
    EXPECT_EQ(stoppedWith(), std::vector<std::string>{tolvask::PlatformSdk::kNetworkFailureText});
    const tolvask::PlatformData* data = tolvask::PlatformSdk::getData();
    // Passes both when there is no platform data at all and when there is some without game data;
    // the null test has to come first because the second half reads through the pointer.
    EXPECT_TRUE(!data || !data->gameData);
    EXPECT_EQ(pathCount(kGate), 0u);
    EXPECT_EQ(pathCount(kGameData), before + 1) << "asked once";
  }
  // No fault is left armed here, so this tap shows that four failures in a row do not block a
  // later success.
  tapLogin();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
  ASSERT_NE(tolvask::PlatformSdk::getData()->gameData, nullptr);
  EXPECT_TRUE(tolvask::PlatformSdk::getData()->gameData->f_master.isString());
}

TEST_F(LoginFailures, ASlowButCompleteRoutingReplyTakesTheRoadOnOnce) {
  startServer();
  server->server().fault(Match::raw(kGameData).once(), Fault::trickle(16, 5));
  startLogin();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
  // The pause gives a second handling of the same reply time to send its own zone list request,
  // which the count below would then show as 2.
  settle();
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(GameManager::sharedGameManager()->isIndicatorActived());
  EXPECT_EQ(pathCount(kGameData), 1u);
  EXPECT_EQ(pathCount(kGate), 1u) << "the game data was handled once";
}

TEST_F(LoginFailures, AnUpgradeOffersTheDownloadAndStopsAtTheRouting) {
  startServer();
  setGameData("need_upgrade", true);
  setGameData("latest_upgrade", "Version 2 is out");
  setGameData("download_url", "http://127.0.0.1/valemoor.apk");
  startLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{"Version 2 is out"});
  // Confirming the box is what passes download_url on to the Java side. It does not move the road
  // on: the gate is still unasked afterwards, and only the next tap asks for the game data again.
  confirmMessages();
  EXPECT_EQ(java.calls, std::vector<std::string>{"updateApp http://127.0.0.1/valemoor.apk"});
  EXPECT_EQ(pathCount(kGate), 0u);
  setGameData("need_upgrade", false);
  tapLogin();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
  EXPECT_EQ(pathCount(kGameData), 2u);
}

// Status 1 stops the road with fix_note as its text and status 0 lets it pass. The note stays in
// the data for the second round, so the note alone does not stop anything.
TEST_F(LoginFailures, MaintenanceShowsTheNoteAndStopsAtTheRouting) {
  startServer();
  setGameData("status", 1);
  setGameData("fix_note", "Back at noon");
  startLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{"Back at noon"});
  setGameData("status", 0);
  tapLogin();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
}

TEST_F(LoginFailures, GameDataWithoutAGateIsAFailureNotARequestLoop) {
  startServer();
  // An empty master leaves no gate address to ask. The count of 1, read after the pause in
  // stoppedWith(), shows that the step ends as a failure instead of asking the platform again by
  // itself.
  setGameData("master", "");
  startLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{localizedString("msg_2")});
  EXPECT_EQ(pathCount(kGameData), 1u);
  EXPECT_TRUE(HttpHost::Gate()->baseAddress().empty());
}

TEST_F(LoginFailures, AFailedZoneListTransferStopsAtTheZoneList) {
  startServer();
  // The routing has already succeeded when this fault strikes, so the retry starts at the zone
  // list: the game data stays at one request while the gate goes from one to two.
  server->server().fault(Match::servlet("GetResourceServlet").once(), Fault::http500());
  startLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{localizedString("msg_2")});
  tapLogin();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
  EXPECT_EQ(pathCount(kGameData), 1u) << "the routing is not asked again";
  EXPECT_EQ(pathCount(kGate), 2u);
}

TEST_F(LoginFailures, AZoneListErrorShowsItsTextOrItsCode) {
  struct Case {
    std::string desc;
    std::string shown;
  };
  // A description is shown as it is; an empty one is replaced by a text built from the code, so
  // code 7 gives "errorCode:7".
  for (const Case& c : {Case{"gate closed", "gate closed"}, Case{"", "errorCode:7"}}) {
    SCOPED_TRACE(c.shown);
    startServer();
    switches([&](devserver::Switches& s) {
      s.gateCode = 7;
      s.gateDesc = c.desc;
    });
    if (!screen())
      startLogin();
    else
      tapLogin();
    EXPECT_EQ(stoppedWith(), std::vector<std::string>{c.shown});
  }
  switches([](devserver::Switches& s) { s.gateCode = 0; });
  tapLogin();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
}

TEST_F(LoginFailures, AnEmptyZoneListIsAskedForAgainOnEveryTap) {
  startServer();
  switches([](devserver::Switches& s) { s.gateEmptyList = true; });
  startLogin();
  // An empty list shows no box, so stoppedWith() would have nothing to wait for. The arrival of
  // the request is awaited instead, and the pause then proves that no message follows.
  ASSERT_TRUE(waitFor([&] { return pathCount(kGate) == 1; }));
  settle();
  EXPECT_TRUE(messages().empty()) << "no zone to choose from is not the no-zone message";
  tapLogin();
  ASSERT_TRUE(waitFor([&] { return pathCount(kGate) == 2; }));
  switches([](devserver::Switches& s) { s.gateEmptyList = false; });
  settle();
  tapLogin();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
}

// Differs from the empty list in that there is an entry, but its id \"0\" cannot be chosen. The
// list therefore counts as loaded: each tap shows the no-zone text again, and neither the gate nor
// the zone login is asked.
TEST_F(LoginFailures, AListWithoutAPositiveZoneIdShowsTheNoZoneTextAndKeepsTheList) {
  startServer();
  // Replaces the gate's reply for the whole test, so a second request would get the same list;
  // only the count at the end tells a kept list from a fetched one.
  server->server().onRoute("POST", kGate, [](const devserver::RawCall&) {
    Json::Value reply;
    reply["errorCode"]["code"] = 0;
    Json::Value zone;
    zone["gameserver"] = "0";
    zone["serverIdName"] = "S0";
    zone["serverName"] = "Nowhere";
    zone["address"] = "http://127.0.0.1:1/zone/0";
    zone["status"] = 3;
    reply["server_list"].append(zone);
    return devserver::Reply::json(reply);
  });
  startLogin();
  ASSERT_TRUE(waitFor([&] { return pathCount(kGate) == 1; }));
  settle();
  tapLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{localizedString("msg_9")});
  tapLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{localizedString("msg_9")});
  EXPECT_EQ(pathCount(kGate), 1u) << "the list is kept";
  EXPECT_EQ(pathCount(kZoneLogin), 0u);
}

TEST_F(LoginFailures, ARememberedZoneTheListNoLongerOffersFallsBackToTheDefaultZone) {
  // Stored before the login screen exists, so that the choice of the zone finds 9 as the
  // remembered id. The list has no such zone, and the screen, the player and the host address must
  // all agree on zone 1.
  LocalUserInfo::shared().setLastLoginZoneID(9);
  LocalUserInfo::shared().save();
  untilZoneShown();
  EXPECT_EQ(screen()->zoneId(), 1);
  EXPECT_EQ(User::Self()->zoneId, 1);
  EXPECT_EQ(HttpHost::Host()->baseAddress(), server->url("/zone/1"));
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));
  EXPECT_EQ(pathCount("/zone/9/PlatLoginServlet"), 0u);
}

TEST_F(LoginFailures, AFailedZoneLoginTransferStopsAtTheZoneLogin) {
  untilZoneShown();
  server->server().fault(Match::servlet("PlatLoginServlet").once(), Fault::http500());
  tapLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{localizedString("msg_2")});
  // CSQ_Init is the first message counted on the channel, so zero means that the road did not
  // reach it after the failed login.
  EXPECT_EQ(socketCount("CSQ_Init"), 0u);
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));
  EXPECT_EQ(pathCount(kZoneLogin), 2u);
}

TEST_F(LoginFailures, ARefusedZoneLoginShowsTheServersTextAndTheNextTapLogsInAgain) {
  // The form holds what the zone login sends. It is changed between the two taps, so the second
  // login succeeds only if the form is read again and not kept from the refused one.
  java.form = "uid=demo&token=wrong";
  untilZoneShown();
  tapLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{"login refused"});
  EXPECT_TRUE(HttpHost::Host()->sessionId().empty());
  java.form = "uid=demo&token=demo-token";
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));
}

TEST_F(LoginFailures, AZoneLoginWithoutRoutingKeepsTheZoneAddress) {
  startServer();
  // Without routing in the reply there is no new address to take over, so the one chosen with the
  // zone stays in use and the road still reaches its first scene.
  switches([](devserver::Switches& s) { s.loginOmits = {"routing"}; });
  enterAs("demo", kSceneSystemNotice);
  EXPECT_EQ(HttpHost::Host()->baseAddress(), server->url("/zone/1"));
}

TEST_F(LoginFailures, AZoneLoginWithoutSessionOrTokenIsAFailureNotARequestLoop) {
  for (const char* omitted : {"gsessionId", "token"}) {
    SCOPED_TRACE(omitted);
    startServer();
    // The assignment replaces the whole set, so the second pass omits the token alone and sends
    // gsessionId again.
    switches([&](devserver::Switches& s) { s.loginOmits = {omitted}; });
    std::size_t before = pathCount(kZoneLogin);
    if (!screen()) untilZoneShown();
    tapLogin();
    // The shown code is 0, so this failure comes from the omitted field and not from an error code
    // in the reply.
    EXPECT_EQ(stoppedWith(), std::vector<std::string>{"errorCode:0"});
    EXPECT_EQ(pathCount(kZoneLogin), before + 1) << "asked once";
    EXPECT_EQ(socketCount("CSQ_Init"), 0u);
  }
  switches([](devserver::Switches& s) { s.loginOmits.clear(); });
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));
}

TEST_F(LoginFailures, AChannelThatClosesBeforeOpeningStopsAtTheChannel) {
  untilZoneShown();
  // The zone login has succeeded by the time the channel closes. Its session is kept, so the next
  // tap opens the channel only: two CSQ_Init in the end against one zone login.
  server->server().fault(Match::socket("CSQ_Init").once(), Fault::close());
  tapLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{localizedString("msg_2")});
  EXPECT_EQ(WebSocketDelegate::share()->state(), WebSocketDelegate::kStateClosed);
  // The button must be back, or the player could not make the tap that resumes the road.
  EXPECT_TRUE(screen()->enterGameMenuItem()->isVisible());
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));
  EXPECT_EQ(pathCount(kZoneLogin), 1u) << "the zone session is kept";
  EXPECT_EQ(socketCount("CSQ_Init"), 2u);
}

TEST_F(LoginFailures, WithoutANetworkTheChannelStepStopsAndTheNextTapOpensIt) {
  untilZoneShown();
  // Switched off only after the zone is shown. The zone login of this tap still goes through, as
  // its count of 1 at the end shows; the channel step is the one that stops, before it sends
  // anything.
  java.networkUp = false;
  tapLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{localizedString("msg_2")});
  EXPECT_EQ(socketCount("CSQ_Init"), 0u);
  java.networkUp = true;
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));
  EXPECT_EQ(pathCount(kZoneLogin), 1u);
}

TEST_F(LoginFailures, AnEnterGameErrorStopsAtTheEnterGame) {
  untilZoneShown();
  server->server().fault(Match::socket("CSQ_EnterGame").once(), Fault::errorCode(7, "try later"));
  tapLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{"try later"});
  EXPECT_TRUE(User::Self()->isNull());
  // The last phase heard is the start of the step, so no success was announced for the refused
  // request.
  EXPECT_EQ(takePhases().back(), "enterGameBegin");
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));
  EXPECT_EQ(socketCount("CSQ_EnterGame"), 2u);
  // The five tables were fetched before the first enter game, so a count still at 5 after the
  // second shows that the retry did not go through the table step.
  EXPECT_EQ(socketCount("CSQ_GetGameResource"), 5u) << "nothing before the enter game again";
}

TEST_F(LoginFailures, AnEnterGameReplyTypedAsItsRequestIsHandledOnce) {
  untilZoneShown();
  // The reply carries the type of its request. It has to be accepted as the answer, yet not taken
  // a second time, which the pause and the count of the success phase check.
  server->server().fault(Match::socket("CSQ_EnterGame").once(), Fault::echoType());
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));
  settle();
  std::vector<std::string> heard = takePhases();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "enterGameSuccessed"), 1);
  EXPECT_EQ(socketCount("CSQ_EnterGame"), 1u);
}

TEST_F(LoginFailures, AFailedPackageTransferStopsAtThePackageAndWritesNothing) {
  // The zone is shown once for all cases. Each failed transfer leaves the road at the package, so
  // the next tap asks for it again with the next fault. A whole transfer leads out of the login
  // scene, so the failing cases have to come before it.
  const auto cases = testing_support::transferFaults();
  untilZoneShown();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->server().fault(Match::raw("/res/package.zip").once(), c.fault);
    tapLogin();
    if (c.ends == Ends::Whole) {
      ASSERT_TRUE(enterScene(kSceneSystemNotice)) << "a slow package arrives whole and the road goes on";
      continue;
    }
    // A failed transfer is the network text; a body that is no package is the failed-synchronisation one.
    const char* shown = c.ends == Ends::Failed ? "msg_2" : "msg_sync_failed";
    EXPECT_EQ(stoppedWith(), std::vector<std::string>{localizedString(shown)});
    // The table step begins with CSQ_GetGameBaseInfo; none sent means that the failed package held
    // the road back.
    EXPECT_EQ(socketCount("CSQ_GetGameBaseInfo"), 0u);
    EXPECT_FALSE(screen()->progressTimer()->parent()->isVisible()) << "the bar is hidden";
    // An empty version keeps the package marked as not yet fetched, which is why the next tap
    // downloads it again.
    EXPECT_EQ(screen()->sync()->assetsUpdater->storedVersion(), "");
    // The walk covers subfolders too: neither an unpacked card.json nor a temporary file may be
    // left behind by a failed transfer.
    for (const auto& e : std::filesystem::recursive_directory_iterator(writable.path())) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name != "card.json" && name.find(".tmp.") == std::string::npos) << name;
    }
  }
  // One request for each case: no failure is retried without a tap, and no tap skips the package.
  EXPECT_EQ(pathCount("/res/package.zip"), cases.size());
}

TEST_F(LoginFailures, AnUnreachableVersionFileLetsTheRoadGoOnAndIsCheckedOnce) {
  untilZoneShown();
  // This fault stays armed for the whole test, so a count of 1 cannot come from a later check that
  // succeeded; the file is asked for once and the road goes on.
  server->server().fault(Match::raw("/res/version.txt").always(), Fault::http500());
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneMainMenu)) << "without the package the notices file is not there";
  EXPECT_EQ(pathCount("/res/version.txt"), 1u);
  EXPECT_EQ(pathCount("/res/package.zip"), 0u);
}

TEST_F(LoginFailures, AFailedTableDownloadStopsAndTheRetryFetchesOnlyTheRest) {
  startServer();
  // The second table request fails, so exactly one table is stored when the road stops.
  switches([](devserver::Switches& s) { s.failDownload = 2; });
  untilZoneShown();
  tapLogin();
  std::vector<std::string> shown = stoppedWith();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0], "");
  EXPECT_EQ(socketCount("CSQ_GetGameResource"), 2u);
  EXPECT_EQ(socketCount("CSQ_EnterGame"), 0u);
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));
  EXPECT_EQ(socketCount("CSQ_GetGameBaseInfo"), 2u);
  // A multiset keeps the table that was asked for twice; a plain set would hide it and give 5.
  std::multiset<std::string> charts;
  for (const auto& e : server->log().find(devserver::LogQuery::forSocket("CSQ_GetGameResource")))
    charts.insert(e.json["chartName"].asString());
  // One stored table, one failed request, then the failed table and the three others: with five
  // tables that is 1 + 1 + 4 = 6.
  EXPECT_EQ(charts.size(), 6u) << "five tables and the failed one again";
  // The smallest name is the first table fetched when they go in name order, and it must appear
  // once.
  EXPECT_EQ(charts.count(*charts.begin()), 1u) << "the first stored table is not fetched again";
}

TEST_F(LoginFailures, ATableReplyWithoutItsChartIsAFailedStep) {
  for (bool notObject : {false, true}) {
    SCOPED_TRACE(notObject ? "data not an object" : "chart missing");
    startServer();
    // Each pass sets both switches to opposite values, so it clears the one the pass before used.
    // After the loop only chartDataNotObject is still on, and only that one is turned off.
    switches([&](devserver::Switches& s) {
      s.chartMemberMissing = !notObject;
      s.chartDataNotObject = notObject;
    });
    if (!screen()) untilZoneShown();
    tapLogin();
    // The server sends no error text in these cases, so the message is built from the name of the
    // request.
    EXPECT_EQ(stoppedWith(), std::vector<std::string>{"Error:CSQ_GetGameResource"});
    EXPECT_FALSE(std::filesystem::exists(writable.path() + "r_activity_1.json"));
  }
  switches([](devserver::Switches& s) { s.chartDataNotObject = false; });
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));
}

TEST_F(LoginFailures, AChartNameThatIsNoPlainNameFailsTheStepWithALocalisedText) {
  startServer();
  // The name leads out of the writable folder. The whole list is refused before the first
  // download, so the good tables named beside it are not fetched either.
  server->server().run([](devserver::World& w) { w.zone(1).setChart("../x", Json::Value(Json::arrayValue), "1"); });
  untilZoneShown();
  tapLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{localizedString("msg_sync_failed")});
  EXPECT_EQ(socketCount("CSQ_GetGameResource"), 0u) << "nothing is fetched from a list naming it";
  // The writable path ends with a slash, so the first parent_path() only drops that slash and the
  // second climbs one folder: \"/a/b/\" becomes \"/a/b\" and then \"/a\". That is where
  // \"../x_1.json\" would have landed.
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::path(writable.path()).parent_path().parent_path() / "x_1.json"));
  server->server().run([](devserver::World& w) { w.zone(1).charts.erase("../x"); });
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));
}

TEST_F(LoginFailures, ATableThatCannotBeWrittenFailsTheStepAndKeepsItsVersionUnstored) {
  // A folder that holds an entry takes the table's file name, so the table cannot be written
  // there, and a plain remove cannot clear it away.
  std::filesystem::create_directories(writable.path() + "r_mall_1.json/in-the-way");
  untilZoneShown();
  tapLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{localizedString("msg_sync_failed")});
  // The key joins the table's name and the zone id without a separator. \"None\" is the default
  // given to the call, so getting it back means that no version is stored.
  EXPECT_EQ(engine::Settings::shared().getString("version_r_mall1", "None"), "None");
  std::filesystem::remove_all(writable.path() + "r_mall_1.json");
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneSystemNotice));
  EXPECT_NE(engine::Settings::shared().getString("version_r_mall1", "None"), "None");
}

TEST_F(LoginFailures, AnEnterGameReplyWithoutThePlayerIsAFailureNotARequestLoop) {
  startServer();
  server->server().onSocket("CSQ_EnterGame", [](devserver::SocketCall&) {
    Json::Value data;
    // Code 0 reports success, so the step has to notice by itself that the player is not in the
    // reply. One request after the pause shows that it does not ask again on its own.
    data["errorCode"]["code"] = 0;
    return devserver::SocketReply::ok(data);
  });
  untilZoneShown();
  tapLogin();
  EXPECT_EQ(stoppedWith(), std::vector<std::string>{localizedString("msg_2")});
  EXPECT_EQ(socketCount("CSQ_EnterGame"), 1u);
  EXPECT_FALSE(GameManager::sharedGameManager()->isEnteredGame());
}

// Every way a table reply can go wrong on the channel: the round stops with the channel's text (the server's
// own for an error status), the spinner and the bar go, no table is marked current without its file, and the
// next tap fetches the rest; a slow reply arrives whole.
TEST_F(LoginFailures, AFailedTableReplyStopsTheRoundWithoutMarkingATableCurrent) {
  const char* const charts[] = {"r_mall", "r_bossbase", "r_bosswar", "r_activity", "r_worldpar"};
  const auto cases = testing_support::transferFaults();
  untilZoneShown();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->server().fault(Match::socket("CSQ_GetGameResource").once(), c.fault);
    tapLogin();
    if (c.ends == Ends::Whole) {
      ASSERT_TRUE(enterScene(kSceneSystemNotice)) << "a slow table arrives whole and the road goes on";
      continue;
    }
    // A status fault brings the server's own text; the other failures have none and show the
    // channel's.
    const std::string shown = c.fault.kind == Fault::Kind::Status ? "internal" : localizedString("msg_2");
    EXPECT_EQ(stoppedWith(), std::vector<std::string>{shown});
    EXPECT_FALSE(screen()->progressTimer()->parent()->isVisible()) << "the bar is hidden";
    EXPECT_EQ(socketCount("CSQ_EnterGame"), 0u);
    for (const char* chart : charts) {
      const std::string key = std::string("version_") + chart + "1";
      // Checked in one direction only: a stored version needs its file, since a version without
      // one would keep the table from being fetched again. A file without a version is allowed, as
      // it costs no more than another download.
      if (engine::Settings::shared().getString(key, "None") != "None") {
        EXPECT_TRUE(std::filesystem::exists(writable.path() + chart + "_1.json")) << chart;
      }
    }
  }
  // Reached after the whole transfer has let the round finish, so by now each of the five tables
  // must have its version.
  for (const char* chart : charts)
    EXPECT_NE(engine::Settings::shared().getString(std::string("version_") + chart + "1", "None"), "None") << chart;
}
