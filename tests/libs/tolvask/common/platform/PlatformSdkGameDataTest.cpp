/*
 * Follows the game-data request from the bytes sent to the reply stored in the client's data. Most
 * tests start a load, wait for the delegate's call and then look at both the reported code and the
 * stored object. The rule running through them is that a stored reply is replaced by a good one
 * and left alone by a failed one, while a fresh _init discards it together with the session. The
 * first test works without the fixture and shows that an unconfigured SDK refuses each operation.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "devserver/Fault.h"
#include "devserver/Match.h"
#include "tests/libs/tolvask/common/platform/PlatformClientFixture.h"

using devserver::Fault;
using devserver::Match;
using tolvask::PlatformSdk;
using tolvask_testing::PlatformClientTest;

namespace {

Json::Value parsed(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(tolvask::JSONObject::parseObject(text, &v)) << text;
  return v;
}

}  // namespace

// Uses the plain TEST macro because the fixture would configure the SDK. It needs the shared
// instance to be unconfigured when it starts, so a test run earlier in the same process must not
// leave a configuration behind.
TEST(PlatformSdkWithoutConfiguration, SendsNothingAndReportsNoSession) {
  EXPECT_FALSE(PlatformSdk::hasInit());
  EXPECT_FALSE(PlatformSdk::hasLogin());
  EXPECT_EQ(PlatformSdk::getData(), nullptr);
  PlatformSdk* sdk = PlatformSdk::shared();
  EXPECT_FALSE(sdk->_loadGameData(0));
  EXPECT_FALSE(sdk->_loadGameServerList());
  EXPECT_FALSE(sdk->_loadGameProductList());
  EXPECT_FALSE(PlatformSdk::userLogin("", "a@b.c", "", "pw"));
  EXPECT_FALSE(PlatformSdk::userRegister("", "a@b.c", "", "pw"));
  EXPECT_FALSE(sdk->_userForgetPwd("a@b.c", ""));
  EXPECT_FALSE(sdk->_userPasswd("a", "b"));
  EXPECT_FALSE(PlatformSdk::userBind("", "a@b.c", "", "pw"));
  EXPECT_FALSE(sdk->_userCreateOrder(1, 1, 6, ""));
  EXPECT_FALSE(sdk->_userPayOrder("1", "", "t", "", ""));
  EXPECT_FALSE(sdk->_userCancelOrder("1"));
}

TEST_F(PlatformClientTest, GameDataIsStoredAndReported) {
  EXPECT_TRUE(sdk()->_loadGameData(0));
  const auto& call = waitForCall();
  EXPECT_EQ(call.op, "gameData");
  EXPECT_EQ(call.code, 0);
  ASSERT_NE(data()->gameData, nullptr);
  EXPECT_EQ(data()->gameData->f_cluster_id.asInt(), 1);
  EXPECT_EQ(data()->gameData->f_master.asString(), server.url("/gate"));
  EXPECT_EQ(data()->gameData->f_res_url.asString(), server.url("/res"));
  EXPECT_EQ(data()->gameData->f_websit.asString(), server.url("/web"));
}

TEST_F(PlatformClientTest, GameDataRequestIsTheBareEnvelopeAndAsksForGzip) {
  // The route handler writes body and encoding and the test reads them, so both sides take this
  // lock.
  std::mutex m;
  std::string body, encoding;
  server->onRoute("POST", "/json", [&](const devserver::RawCall& call) {
    std::lock_guard<std::mutex> lock(m);
    body = call.body();
    encoding = call.header("Accept-Encoding").value_or("");
    // The cluster id 4 differs from the 1 that the default server answers, so the last check
    // proves that this very reply was stored.
    return devserver::Reply::json(parsed(R"({"id":0,"error":{"code":0,"message":""},"type":"CSA_PlatGameData",)"
                                         R"("data":{"cluster_id":4}})"));
  });
  sdk()->_loadGameData(0);
  EXPECT_EQ(waitForCall().code, 0);
  std::lock_guard<std::mutex> lock(m);
  // Compared as parsed values, so key order does not matter, but an additional key such as a date
  // or a sign would fail.
  EXPECT_EQ(parsed(body), parsed(R"({"data":{"game_id":1001,"client_id":3,"version":"1.0.0","res_date":0},)"
                                 R"("type":"CSQ_PlatGameData"})"));
  EXPECT_NE(encoding.find("gzip"), std::string::npos);
  EXPECT_EQ(data()->gameData->f_cluster_id.asInt(), 4);
}

namespace {

// Longer than the ten seconds a platform request may take.
constexpr float kPastTheTimeOut = 20;

// The name serves twice: PrintTo shows it in failure output, and the suite below uses it as the
// test's name, so it has to be unique and limited to letters, digits and underscores.
struct FaultCase {
  const char* name;
  Fault fault;
};

class GameDataFault : public PlatformClientTest, public testing::WithParamInterface<FaultCase> {};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase; elsewhere the struct would be printed as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const FaultCase kFaults[] = {
    {"Http500", Fault::http500()}, {"EmptyBody", Fault::emptyBody()}, {"NonJson", Fault::nonJson()},
    {"Dropped", Fault::drop()},    {"HalfBody", Fault::close()},      {"Status404", Fault::status(404)},
    // These two end on the request's own time-out (kPastTheTimeOut).
    {"NoAnswer", Fault::neverAnswer()}, {"TrickleOverTheTimeOut", Fault::trickle(1, 1000)},
};

}  // namespace

// A transport failure, a status other than 200 or a body that is not a JSON object is a failure; the game
// data already stored stays.
TEST_P(GameDataFault, IsANetworkFailureAndKeepsTheStoredGameData) {
  sdk()->_loadGameData(0);
  ASSERT_EQ(waitForCall(1).code, 0);
  // The address is kept, not the contents. The comparison at the end therefore also catches a
  // replacement by an equal object.
  const tolvask::CSA_PlatGameData* before = data()->gameData.get();
  server->fault(Match::raw("/json").once(), GetParam().fault);
  sdk()->_loadGameData(0);
  // Needs the longer wait for the two cases that end on the request's time-out.
  const auto& call = waitForCall(2, kPastTheTimeOut);
  EXPECT_EQ(call.code, PlatformSdk::kNetworkFailure);
  EXPECT_EQ(call.message, "网络异常！");
  EXPECT_EQ(data()->gameData.get(), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, GameDataFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(PlatformClientTest, ASlowButCompleteGameDataReplyIsStoredAndReportedOnce) {
  server->fault(Match::raw("/json").once(), Fault::trickle(16, 5));
  sdk()->_loadGameData(0);
  EXPECT_EQ(waitForCall(1).code, 0);
  ASSERT_NE(data()->gameData, nullptr);
  EXPECT_TRUE(data()->gameData->f_master.isString());
  EXPECT_EQ(platformRequests(), 1u);
}

TEST_F(PlatformClientTest, ServerErrorIsReportedWithItsTextAndKeepsTheStoredGameData) {
  sdk()->_loadGameData(0);
  ASSERT_EQ(waitForCall(1).code, 0);
  // The override is installed after a good load, so there is stored data for the error reply to
  // leave in place.
  platform.onPlatform("CSQ_PlatGameData",
                      [](const devserver::PlatformCall&) { return devserver::PlatformReply::error(7, "closed"); });
  sdk()->_loadGameData(0);
  const auto& call = waitForCall(2);
  EXPECT_EQ(call.code, 7);
  EXPECT_EQ(call.message, "closed");
  EXPECT_NE(data()->gameData, nullptr);
}

TEST_F(PlatformClientTest, SuccessWithoutGameDataIsAFailure) {
  // Three ways of succeeding without usable data: no type and no data, the type of another
  // message, and the right type with null data. They must all end like a transport failure.
  for (const char* reply : {R"({"error":{"code":0,"message":""}})", R"({"type":"CSA_PlatUserLogin","data":{}})",
                            R"({"type":"CSA_PlatGameData","data":null})"}) {
    // Captured by value in the handler, so each route owns its reply text and does not depend on
    // this loop variable.
    std::string text = reply;
    server->onRoute("POST", "/json",
                    [text](const devserver::RawCall&) { return devserver::Reply::json(parsed(text)); });
    std::size_t before = delegate.calls.size();
    sdk()->_loadGameData(0);
    const auto& call = waitForCall(before + 1);
    EXPECT_EQ(call.code, PlatformSdk::kNetworkFailure) << reply;
    EXPECT_EQ(data()->gameData, nullptr) << reply;
  }
}

TEST_F(PlatformClientTest, GameDataReplyWithoutDelegateIsStillStored) {
  sdk()->setDelegate(nullptr);
  sdk()->_loadGameData(0);
  // Without a delegate there is no call to wait for, so the frames are stepped until the stored
  // data appears.
  ASSERT_TRUE(frames.stepUntilReal([&] { return data()->gameData != nullptr; }));
  EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(PlatformClientTest, TwoRequestsBackToBackEachReachTheirOwnOperation) {
  sdk()->_loadGameData(0);
  // Started before the first reply is in. If the two shared one record of the running operation,
  // the first reply would be reported under the second name.
  sdk()->_userForgetPwd("a@b.c", "");
  waitForCall(2);
  ASSERT_EQ(delegate.calls.size(), 2u);
  EXPECT_EQ(delegate.calls[0].op, "gameData");
  EXPECT_EQ(delegate.calls[1].op, "forgetPwd");
  EXPECT_EQ(delegate.calls[1].code, 0);
  EXPECT_EQ(platform.mailsSent(), 1);
}

TEST_F(PlatformClientTest, InitThrowsAwayStoredRepliesAndTheSession) {
  ASSERT_TRUE(loginAs("a@b.c", "secret1"));
  sdk()->_loadGameData(0);
  waitForCall(2);
  ASSERT_NE(data()->gameData, nullptr);
  // The arguments configure the same server and game, so the reset comes from the call itself and
  // not from a changed setting.
  sdk()->_init("apple", server.url("/json"), 1001, 3, "1.0.0");
  EXPECT_EQ(data()->gameData, nullptr);
  EXPECT_FALSE(PlatformSdk::hasLogin());
}
