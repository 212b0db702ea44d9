// Faults of the channel at each of its steps on the login road: the player sees one box with its text, the
// spinner goes, the tables and the player are the old ones or the new ones, and the next tap goes on.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "account/LoginScene.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "devserver/Fault.h"
#include "devserver/LogQuery.h"
#include "devserver/Match.h"
#include "devserver/Server.h"
#include "engine/services/Settings.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "tests/classes/account/LoginWorld.h"

using devserver::Fault;
using devserver::Match;

namespace {

namespace fs = std::filesystem;

const char kNetworkFailed[] = "msg_2";
const char kOldVersion[] = "0";

// What the player sees: a localised key, or a text as it stands.
struct Shown {
  const char* key;
  const char* text;
  std::string operator()() const { return key ? localizedString(key) : std::string(text); }
};

struct FaultCase {
  const char* name;
  const char* step;  // the message type the fault hits
  Fault (*fault)();
  Shown shown;
  // The channel's close code the fault ends in; 0 when the channel stays open.
  int closeCode;
};

Fault serverError() { return Fault::http500(); }

std::string nameOf(const testing::TestParamInfo<FaultCase>& info) { return info.param.name; }
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

Json::Value readJsonFile(const fs::path& file) {
  Json::Value value;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::ifstream in(file, std::ios::binary);
  if (!in || !Json::parseFromStream(builder, in, &value, &errors)) return Json::Value();
  return value;
}

// The demo world with every zone table out of date: an old file under an old version.
class ChannelFaultWorld : public LoginWorld {
 protected:
  std::vector<std::string> charts() const { return {"r_activity", "r_bossbase", "r_bosswar", "r_mall", "r_worldpar"}; }
  fs::path tableFile(const std::string& chart) const { return fs::path(writable.path()) / (chart + "_1.json"); }
  std::string storedVersion(const std::string& chart) const {
    return engine::Settings::shared().getString("version_" + chart + "1", "None");
  }
  static Json::Value oldTable() {
    Json::Value old(Json::objectValue);
    old["old"] = true;
    return old;
  }
  static Json::Value newTable(const std::string& chart) {
    return readJsonFile(fs::path(VALEMOOR_SOURCE_DIR) / "devserver" / "data" / "zonetables" / "1" / (chart + ".json"));
  }
  // Every table as an earlier round left it: an old file under an old version.
  void seedOldTables() {
    engine::Settings& settings = engine::Settings::shared();
    for (const std::string& chart : charts()) {
      std::ofstream(tableFile(chart)) << "{\"old\":true}\n";
      settings.setString("version_" + chart + "1", kOldVersion);
    }
    settings.flush();
  }
  // Each table is the old file under the old version or the new file under the new one.
  void expectEachTableOldOrNew(bool allNew) {
    for (const std::string& chart : charts()) {
      SCOPED_TRACE(chart);
      const Json::Value table = readJsonFile(tableFile(chart));
      const std::string version = storedVersion(chart);
      if (!allNew && version == kOldVersion) {
        EXPECT_EQ(table, oldTable());
      } else {
        EXPECT_EQ(version, "1");
        EXPECT_EQ(table, newTable(chart));
      }
    }
  }
  // Out-of-date tables, the road to the zone, the fault on the step, and the log-in tap.
  LoginScene* tapWithFault(const char* step, const Fault& fault) { return tapWithFault(Match::socket(step), fault); }
  LoginScene* tapWithFault(Match match, const Fault& fault) {
    seedOldTables();
    LoginScene* shown = untilZoneShown();
    takePhases();
    server->server().fault(match.once(), fault);
    tapLogin();
    return shown;
  }
  // The request reached the server; the manual clock then passes the reply time-out at once.
  void passTheTimeOut(const char* step) {
    ASSERT_TRUE(waitFor([&] { return socketCount(step) == 1; }));
    // Whole seconds are compared: 13 s always holds a watchdog tick more than 10 whole seconds after the send.
    frames.stepFor(13, 0.25f);
    EXPECT_TRUE(logs.contains(engine::LogLevel::Info, "game", "socket closed with code -5"));
  }
  // One box with the text, no spinner, nobody entered, each table old or new.
  void expectStoppedWith(const std::string& text) {
    EXPECT_EQ(messages(), std::vector<std::string>{text});
    EXPECT_FALSE(GameManager::sharedGameManager()->isIndicatorActived()) << "the spinner is gone";
    EXPECT_TRUE(User::Self()->isNull());
    EXPECT_FALSE(GameManager::sharedGameManager()->isEnteredGame());
    EXPECT_EQ(enteredCount(), 0);
    expectEachTableOldOrNew(false);
  }
  // The next tap walks on into the game, once, with every table new.
  void expectTheNextTapEnters() {
    tapLogin();
    expectEntered();
  }
  void expectEntered() {
    ASSERT_TRUE(enterScene(kSceneSystemNotice));
    EXPECT_FALSE(User::Self()->isNull());
    expectEachTableOldOrNew(true);
    EXPECT_EQ(enteredCount(), 1);
  }
  // Enter-game successes heard since the last call.
  long enteredCount() {
    std::vector<std::string> heard = takePhases();
    return std::count(heard.begin(), heard.end(), "enterGameSuccessed");
  }
};

class LoginChannelFaults : public ChannelFaultWorld, public testing::WithParamInterface<FaultCase> {};
class LoginChannelLostSession : public LoginChannelFaults {};

struct TrickleCase {
  const char* name;
  const char* step;
  bool pastTimeOut;
};

std::string trickleName(const testing::TestParamInfo<TrickleCase>& info) { return info.param.name; }
void PrintTo(const TrickleCase& c, std::ostream* out) { *out << c.name; }

class LoginChannelTrickle : public ChannelFaultWorld, public testing::WithParamInterface<TrickleCase> {};

Fault lostSession() { return Fault::errorCode(5, "会话已过期"); }

}  // namespace

TEST_F(ChannelFaultWorld, AReplyArrivingAfterTheTimeOutClosedTheChannelIsNotHandled) {
  tapWithFault("CSQ_EnterGame", Fault::delay(1000));
  passTheTimeOut("CSQ_EnterGame");
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  settle();
  expectStoppedWith(localizedString(kNetworkFailed));
  expectTheNextTapEnters();
}

TEST_P(LoginChannelFaults, ShowOneTextHideTheSpinnerKeepTheOldStateAndTheNextTapGoesOn) {
  const FaultCase& c = GetParam();
  tapWithFault(c.step, c.fault());
  ASSERT_TRUE(waitFor([&] { return !messages().empty(); }));
  // Long past the reply time-out: a second callback of the same request would show a second box.
  frames.stepFor(15, 0.25f);
  settle();
  expectStoppedWith(c.shown());
  if (c.closeCode != 0) {
    EXPECT_TRUE(
        logs.contains(engine::LogLevel::Info, "game", "socket closed with code " + std::to_string(c.closeCode)));
    EXPECT_EQ(WebSocketDelegate::share()->state(), WebSocketDelegate::kStateClosed);
  }
  EXPECT_EQ(socketCount(c.step), 1u) << "the road stopped at the failed step";
  expectTheNextTapEnters();
}

// The channel's step shows the network text whatever ended it; a reply's step shows the channel's text, or
// the server's for an outer error.
INSTANTIATE_TEST_SUITE_P(
    Faults, LoginChannelFaults,
    testing::Values(
        FaultCase{"InitNeverAnswered", "CSQ_Init", &Fault::neverAnswer, {kNetworkFailed, nullptr}, -5},
        FaultCase{"InitClosed", "CSQ_Init", &Fault::close, {kNetworkFailed, nullptr}, -1},
        FaultCase{"InitNotJson", "CSQ_Init", &Fault::nonJson, {kNetworkFailed, nullptr}, -5},
        FaultCase{"InitEmpty", "CSQ_Init", &Fault::emptyBody, {kNetworkFailed, nullptr}, -5},
        FaultCase{"InitBadBinary", "CSQ_Init", &Fault::badBinary, {kNetworkFailed, nullptr}, -5},
        FaultCase{"InitServerError", "CSQ_Init", &serverError, {kNetworkFailed, nullptr}, -3},
        FaultCase{"VersionsNeverAnswered", "CSQ_GetGameBaseInfo", &Fault::neverAnswer, {kNetworkFailed, nullptr}, -5},
        FaultCase{"VersionsClosed", "CSQ_GetGameBaseInfo", &Fault::close, {kNetworkFailed, nullptr}, -1},
        FaultCase{"VersionsNotJson", "CSQ_GetGameBaseInfo", &Fault::nonJson, {kNetworkFailed, nullptr}, -5},
        FaultCase{"VersionsEmpty", "CSQ_GetGameBaseInfo", &Fault::emptyBody, {kNetworkFailed, nullptr}, -5},
        FaultCase{"VersionsBadBinary", "CSQ_GetGameBaseInfo", &Fault::badBinary, {kNetworkFailed, nullptr}, -5},
        FaultCase{"VersionsServerError", "CSQ_GetGameBaseInfo", &serverError, {nullptr, "internal"}, 0},
        FaultCase{"TableNeverAnswered", "CSQ_GetGameResource", &Fault::neverAnswer, {kNetworkFailed, nullptr}, -5},
        FaultCase{"TableClosed", "CSQ_GetGameResource", &Fault::close, {kNetworkFailed, nullptr}, -1},
        FaultCase{"TableNotJson", "CSQ_GetGameResource", &Fault::nonJson, {kNetworkFailed, nullptr}, -5},
        FaultCase{"TableEmpty", "CSQ_GetGameResource", &Fault::emptyBody, {kNetworkFailed, nullptr}, -5},
        FaultCase{"TableBadBinary", "CSQ_GetGameResource", &Fault::badBinary, {kNetworkFailed, nullptr}, -5},
        FaultCase{"TableServerError", "CSQ_GetGameResource", &serverError, {nullptr, "internal"}, 0},
        FaultCase{"EnterNeverAnswered", "CSQ_EnterGame", &Fault::neverAnswer, {kNetworkFailed, nullptr}, -5},
        FaultCase{"EnterClosed", "CSQ_EnterGame", &Fault::close, {kNetworkFailed, nullptr}, -1},
        FaultCase{"EnterNotJson", "CSQ_EnterGame", &Fault::nonJson, {kNetworkFailed, nullptr}, -5},
        FaultCase{"EnterEmpty", "CSQ_EnterGame", &Fault::emptyBody, {kNetworkFailed, nullptr}, -5},
        FaultCase{"EnterBadBinary", "CSQ_EnterGame", &Fault::badBinary, {kNetworkFailed, nullptr}, -5},
        FaultCase{"EnterServerError", "CSQ_EnterGame", &serverError, {nullptr, "internal"}, 0}),
    nameOf);

TEST_P(LoginChannelLostSession, ShowsTheServersTextWhoseConfirmOpensANewLoginScreen) {
  const FaultCase& c = GetParam();
  engine::WeakRef<LoginScene> first(tapWithFault(c.step, c.fault()));
  ASSERT_TRUE(waitFor([&] { return !messages().empty(); }));
  settle();
  expectStoppedWith(c.shown());
  confirmMessages();
  ASSERT_TRUE(waitFor([&] { return screen() && !first.get() && zoneShown(); }));
  EXPECT_TRUE(messages().empty());
  expectTheNextTapEnters();
  EXPECT_EQ(pathCount("/zone/1/PlatLoginServlet"), 2u) << "the new screen logged in again";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LoginChannelLostSession,
    testing::Values(FaultCase{"Versions", "CSQ_GetGameBaseInfo", &lostSession, {nullptr, "会话已过期"}, 0},
                    FaultCase{"Table", "CSQ_GetGameResource", &lostSession, {nullptr, "会话已过期"}, 0},
                    FaultCase{"Enter", "CSQ_EnterGame", &lostSession, {nullptr, "会话已过期"}, 0}),
    nameOf);

TEST_P(LoginChannelTrickle, AReplyInSlowPiecesIsReadWholeWithinTheTimeOutAndDroppedPastIt) {
  const TrickleCase& c = GetParam();
  tapWithFault(c.step, Fault::trickle(32, 15));
  if (!c.pastTimeOut) {
    // The manual clock moves slower than the pieces come, until the road has gone past the step.
    ASSERT_TRUE(frames.stepUntilReal(
        [&] { return !messages().empty() || !User::Self()->isNull() || socketCount(c.step) > 1; }, 30, 0.001f));
    EXPECT_TRUE(messages().empty());
    expectEntered();
    EXPECT_EQ(socketCount("CSQ_EnterGame"), 1u) << "nothing was asked twice";
    EXPECT_EQ(socketCount("CSQ_GetGameResource"), charts().size());
    return;
  }
  passTheTimeOut(c.step);
  // The rest of the pieces reach a closed socket.
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  settle();
  expectStoppedWith(localizedString(kNetworkFailed));
  expectTheNextTapEnters();
}

INSTANTIATE_TEST_SUITE_P(Faults, LoginChannelTrickle,
                         testing::Values(TrickleCase{"TableWithinTheTimeOut", "CSQ_GetGameResource", false},
                                         TrickleCase{"TablePastTheTimeOut", "CSQ_GetGameResource", true},
                                         TrickleCase{"EnterWithinTheTimeOut", "CSQ_EnterGame", false},
                                         TrickleCase{"EnterPastTheTimeOut", "CSQ_EnterGame", true}),
                         trickleName);

namespace {

struct HandshakeCase {
  const char* name;
  Fault (*fault)();
};

std::string handshakeName(const testing::TestParamInfo<HandshakeCase>& info) { return info.param.name; }
void PrintTo(const HandshakeCase& c, std::ostream* out) { *out << c.name; }

class LoginChannelHandshake : public ChannelFaultWorld, public testing::WithParamInterface<HandshakeCase> {
 protected:
  std::size_t handshakes() {
    devserver::LogQuery query = devserver::LogQuery::forPath(devserver::Server::kSocketPath);
    query.key = devserver::Server::kSocketPath;
    return server->log().count(query);
  }
};

}  // namespace

TEST_P(LoginChannelHandshake, AFailedHandshakeStopsAtTheChannelWithTheNetworkText) {
  tapWithFault(Match::raw(devserver::Server::kSocketPath), GetParam().fault());
  // The engine's own connect time-out ends a handshake that is never answered.
  ASSERT_TRUE(waitFor([&] { return !messages().empty(); }));
  settle();
  expectStoppedWith(localizedString(kNetworkFailed));
  EXPECT_EQ(WebSocketDelegate::share()->state(), WebSocketDelegate::kStateClosed);
  EXPECT_EQ(socketCount("CSQ_Init"), 0u);
  EXPECT_EQ(handshakes(), 1u);
  expectTheNextTapEnters();
}

INSTANTIATE_TEST_SUITE_P(Faults, LoginChannelHandshake,
                         testing::Values(HandshakeCase{"ServerError", &serverError},
                                         HandshakeCase{"Dropped", &Fault::drop},
                                         HandshakeCase{"NotAnUpgrade", &Fault::nonJson},
                                         HandshakeCase{"NeverAnswered", &Fault::neverAnswer}),
                         handshakeName);
