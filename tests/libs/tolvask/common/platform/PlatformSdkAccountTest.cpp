/*
 * Runs the account operations of the SDK against a local platform server and compares three views
 * of each outcome: the call recorded by the delegate, the session data held by the client, and the
 * account stored by the server. A request is started, waitForCall steps on until the given number
 * of calls has been reported, and then the state is read. Counts run over the whole test, so a
 * log-in at the start takes number 1 and the next request is awaited as 2. Later parts vary the
 * transport, the reply and the configured key to show which failure code results and that no
 * session opens.
 */
#include <gtest/gtest.h>

#include "devserver/Fault.h"
#include "devserver/Match.h"
#include "libs/tolvask/common/utils/RSAUtils.h"
#include "tests/libs/tolvask/common/platform/PlatformClientFixture.h"
#include "tests/support/LogCapture.h"

using tolvask::PlatformSdk;
using tolvask_testing::PlatformClientTest;

TEST_F(PlatformClientTest, LogInOpensTheSessionTheServerHandedOut) {
  platform.addAccount("a@b.c", "secret1");
  EXPECT_TRUE(PlatformSdk::userLogin("", "a@b.c", "", "secret1"));
  const auto& call = waitForCall();
  EXPECT_EQ(call.op, "login");
  EXPECT_EQ(call.code, 0);
  ASSERT_TRUE(PlatformSdk::hasLogin());
  EXPECT_EQ(data()->email, "a@b.c");
  EXPECT_EQ(data()->secret.size(), 32u);
  EXPECT_FALSE(data()->token.empty());
  // Looks the account up by the uin the client received, which proves that the session belongs to
  // the account that logged in.
  EXPECT_EQ(platform.accountOf(data()->uin)["email"].asString(), "a@b.c");
  // The server's clock, not the device's: the frame clock started in 2026, the server's is the real one.
  EXPECT_LT(std::llabs(data()->getDate() - data()->serverDate), 60000);
}

TEST_F(PlatformClientTest, WrongPasswordIsTheServersRefusalAndNoSession) {
  platform.addAccount("a@b.c", "secret1");
  // The account exists and just the password differs, so code 11 comes from the server's
  // comparison and not from an unknown address.
  PlatformSdk::userLogin("", "a@b.c", "", "secret2");
  const auto& call = waitForCall();
  EXPECT_EQ(call.code, 11);
  EXPECT_EQ(call.message, "wrong account or password");
  EXPECT_FALSE(PlatformSdk::hasLogin());
}

TEST_F(PlatformClientTest, RegistrationOpensASessionLikeALogIn) {
  EXPECT_TRUE(PlatformSdk::userRegister("", "new@b.c", "", "secret1"));
  const auto& call = waitForCall();
  EXPECT_EQ(call.op, "register");
  EXPECT_EQ(call.code, 0);
  EXPECT_TRUE(PlatformSdk::hasLogin());
  EXPECT_EQ(data()->email, "new@b.c");
  EXPECT_TRUE(platform.passwordMatches("new@b.c", "secret1"));
}

TEST_F(PlatformClientTest, RegistrationRefusalsCarryTheirCodes) {
  platform.addAccount("taken@b.c", "secret1");
  struct Case {
    const char* email;
    const char* password;
    int code;
  };
  // An address already taken gives 10, while a malformed address and a password that is too short
  // share 12. The address tells the last two apart in a failure message.
  const Case cases[] = {{"taken@b.c", "secret1", 10}, {"not-an-email", "secret1", 12}, {"ok@b.c", "short", 12}};
  std::size_t n = 0;
  for (const Case& c : cases) {
    PlatformSdk::userRegister("", c.email, "", c.password);
    EXPECT_EQ(waitForCall(++n).code, c.code) << c.email;
    EXPECT_FALSE(PlatformSdk::hasLogin()) << c.email;
  }
}

TEST_F(PlatformClientTest, PasswordChangeIsSignedAndTakesEffect) {
  // Logging in is asserted because the change is signed with the session's secret and token; its
  // report is call 1, hence the wait for 2 below.
  ASSERT_TRUE(loginAs("a@b.c", "secret1"));
  EXPECT_TRUE(sdk()->_userPasswd("secret1", "secret2"));
  const auto& call = waitForCall(2);
  EXPECT_EQ(call.op, "passwd");
  EXPECT_EQ(call.code, 0);
  EXPECT_TRUE(platform.passwordMatches("a@b.c", "secret2"));
  // By now the password is secret2. The old password sent here matches neither the former nor the
  // current one, so the server refuses with the same code 11 as a failed log-in.
  sdk()->_userPasswd("wrong-old", "secret3");
  EXPECT_EQ(waitForCall(3).code, 11);
}

TEST_F(PlatformClientTest, BindWithEmptyAccountAndPhoneSetsTheBoundEmail) {
  ASSERT_TRUE(loginAs("a@b.c", "secret1"));
  EXPECT_TRUE(PlatformSdk::userBind("", "bound@b.c", "", "secret9"));
  const auto& call = waitForCall(2);
  EXPECT_EQ(call.op, "bind");
  EXPECT_EQ(call.code, 0);
  EXPECT_EQ(data()->email, "bound@b.c");
  // The bind replaces all three identifiers with what was passed, so the empty account and phone
  // are stored as empty strings.
  EXPECT_EQ(data()->account, "");
  EXPECT_EQ(data()->phone, "");
  EXPECT_EQ(platform.accountOf(data()->uin)["email"].asString(), "bound@b.c");
  EXPECT_TRUE(platform.passwordMatches("bound@b.c", "secret9"));
}

TEST_F(PlatformClientTest, RefusedBindLeavesTheIdentifiers) {
  platform.addAccount("other@b.c", "secret1");
  ASSERT_TRUE(loginAs("a@b.c", "secret1"));
  // The address belongs to another account, so the server answers 10, the code a duplicate
  // registration gets. The local email may change after success only, otherwise client and server
  // would disagree.
  PlatformSdk::userBind("", "other@b.c", "", "secret9");
  EXPECT_EQ(waitForCall(2).code, 10);
  EXPECT_EQ(data()->email, "a@b.c");
}

// The server checks what the client signs: a changed secret, token or clock shows as its refusal.
TEST_F(PlatformClientTest, SignedRequestsAreCheckedByTheServer) {
  // Each case damages one part of what goes into a signed request and names the refusal it must
  // cause, so the three checks are told apart by code.
  struct Case {
    const char* name;
    void (*spoil)(tolvask::PlatformData*);
    int code;
  };
  // Moving serverDate back by 11 * 60 * 1000 = 660000 ms moves the date the client derives from it
  // by the same amount, and the server rejects that as 22.
  const Case cases[] = {
      {"secret", [](tolvask::PlatformData* d) { d->secret = "0123456789abcdef0123456789abcdef"; }, 21},
      {"token", [](tolvask::PlatformData* d) { d->token = "forged"; }, 20},
      {"clock", [](tolvask::PlatformData* d) { d->serverDate -= 11 * 60 * 1000; }, 22},
  };
  ASSERT_TRUE(loginAs("a@b.c", "secret1"));
  // Copies of the good values, put back after each case; without that the next case would carry
  // two faults and the code could come from the wrong one.
  const std::string secret = data()->secret, token = data()->token;
  const std::int64_t serverDate = data()->serverDate;
  // Starts at 1 for the log-in. Three cases with two requests each bring the last awaited call to
  // 7.
  std::size_t n = 1;
  for (const Case& c : cases) {
    c.spoil(data());
    sdk()->_userPasswd("secret1", "secret2");
    EXPECT_EQ(waitForCall(++n).code, c.code) << c.name;
    PlatformSdk::userBind("", "x@b.c", "", "secret2");
    EXPECT_EQ(waitForCall(++n).code, c.code) << c.name;
    data()->secret = secret;
    data()->token = token;
    data()->serverDate = serverDate;
  }
  // None of the six refused requests may have had an effect on the server, so the original
  // password still matches.
  EXPECT_TRUE(platform.passwordMatches("a@b.c", "secret1"));
}

TEST_F(PlatformClientTest, ForgottenPasswordAnswersTheSameForUnknownAddresses) {
  // No account was added for this address, yet the answer is a plain success, so the reply does
  // not reveal whether an address is registered.
  EXPECT_TRUE(sdk()->_userForgetPwd("nobody@b.c", ""));
  const auto& call = waitForCall();
  EXPECT_EQ(call.op, "forgetPwd");
  EXPECT_EQ(call.code, 0);
}

TEST_F(PlatformClientTest, AccountRequestsFailCleanlyUnderTransportFaults) {
  platform.addAccount("a@b.c", "secret1");
  for (devserver::Fault fault : {devserver::Fault::http500(), devserver::Fault::emptyBody(), devserver::Fault::nonJson(),
                                 devserver::Fault::drop(), devserver::Fault::close()}) {
    // The fault is used up by one request, so each pass needs its own. The expected call number is
    // taken from the calls so far because they pile up across the loop.
    server->fault(devserver::Match::raw("/json").once(), fault);
    std::size_t before = delegate.calls.size();
    PlatformSdk::userLogin("", "a@b.c", "", "secret1");
    const auto& call = waitForCall(before + 1);
    EXPECT_EQ(call.code, PlatformSdk::kNetworkFailure) << fault.name();
    EXPECT_FALSE(PlatformSdk::hasLogin()) << fault.name();
  }
}

TEST_F(PlatformClientTest, ASlowButCompleteLogInReplyOpensTheSessionOnce) {
  platform.addAccount("a@b.c", "secret1");
  server->fault(devserver::Match::raw("/json").once(), devserver::Fault::trickle(16, 5));
  PlatformSdk::userLogin("", "a@b.c", "", "secret1");
  EXPECT_EQ(waitForCall().code, 0);
  EXPECT_TRUE(PlatformSdk::hasLogin());
  EXPECT_EQ(data()->secret.size(), 32u);
  // One request on the server side shows that the slow reply did not make the client send the
  // log-in again.
  EXPECT_EQ(platformRequests(), 1u);
}

TEST_F(PlatformClientTest, LogInReplyWithoutASessionIsAFailure) {
  // The reply reports code 0 but has no data member. The client must turn that into a failure of
  // its own, since there is no secret or token to open a session with.
  server->onRoute("POST", "/json", [](const devserver::RawCall&) {
    return devserver::Reply::text(R"({"error":{"code":0,"message":""},"type":"CSA_PlatUserLogin"})",
                                  "application/json");
  });
  PlatformSdk::userLogin("", "a@b.c", "", "secret1");
  EXPECT_EQ(waitForCall().code, PlatformSdk::kNetworkFailure);
  EXPECT_FALSE(PlatformSdk::hasLogin());
}

TEST_F(PlatformClientTest, SecretThatDoesNotDecryptIsAFailedLogIn) {
  // The reply has every session field and a success status, so the secret alone decides the
  // outcome. The result is a protection failure, distinct from the network failure given for a
  // reply with no data.
  platform.onPlatform("CSQ_PlatUserLogin", [](const devserver::PlatformCall&) {
    Json::Value d;
    d["date"] = Json::Int64(1);
    d["secret"] = "c2CvczM3KU0ftCAsubCtuPO6OUI=";
    d["uin"] = "1";
    d["token"] = "t";
    return devserver::PlatformReply::ok(d);
  });
  PlatformSdk::userLogin("", "a@b.c", "", "secret1");
  const auto& call = waitForCall();
  EXPECT_EQ(call.code, PlatformSdk::kProtectionFailure);
  EXPECT_EQ(call.message, PlatformSdk::kProtectionFailureText);
  EXPECT_FALSE(PlatformSdk::hasLogin());
}

namespace {

// A client whose configuration holds another server's key, or none.
class MisconfiguredKeyTest : public PlatformClientTest {
 protected:
  // Hands the PEM text to the common fixture, which configures the client with it in place of the
  // running server's own key.
  explicit MisconfiguredKeyTest(const std::string& pem) : PlatformClientTest(pem) {}
};

class OtherServerKeyTest : public MisconfiguredKeyTest {
 protected:
  // A temporary server supplies a public key that the fixture's server has no private half for.
  // Nothing but the PEM text is needed, so the temporary may go at once.
  OtherServerKeyTest() : MisconfiguredKeyTest(devserver::PlatformServer().publicKeyPem()) {}
};

class NoServerKeyTest : public MisconfiguredKeyTest {
 protected:
  NoServerKeyTest() : MisconfiguredKeyTest("") {}
};

}  // namespace

TEST_F(OtherServerKeyTest, LogInIsRefusedAsUndecryptable) {
  platform.addAccount("a@b.c", "secret1");
  // The client cannot tell that the key is the wrong one: it encrypts and sends, returns true, and
  // learns of the mismatch from the server's code 13.
  EXPECT_TRUE(PlatformSdk::userLogin("", "a@b.c", "", "secret1"));
  EXPECT_EQ(waitForCall().code, 13);
  EXPECT_FALSE(PlatformSdk::hasLogin());
}

TEST_F(NoServerKeyTest, RequestsNeedingTheKeyAreNotSentAndFailOnALaterFrame) {
  testing_support::LogCapture log;
  // False means that nothing was sent, yet the delegate still hears about it. The empty call list
  // checked right after shows that the report is deferred and not made from inside the call.
  EXPECT_FALSE(PlatformSdk::userLogin("", "a@b.c", "", "secret1"));
  EXPECT_FALSE(PlatformSdk::userRegister("", "a@b.c", "", "secret1"));
  EXPECT_TRUE(delegate.calls.empty());
  waitForCall(2);
  ASSERT_EQ(delegate.calls.size(), 2u);
  EXPECT_EQ(delegate.calls[0].op, "login");
  EXPECT_EQ(delegate.calls[1].op, "register");
  for (const auto& call : delegate.calls) {
    EXPECT_EQ(call.code, PlatformSdk::kProtectionFailure);
    EXPECT_EQ(call.message, "安全校验失败！");
  }
  // Opens a session locally, because without a key no log-in can succeed and the two requests
  // below are meant to fail on the key, not on a missing session.
  data()->login(0, "s", "u", "t", "", "a@b.c", "");
  EXPECT_FALSE(sdk()->_userPasswd("secret1", "secret2"));
  EXPECT_FALSE(PlatformSdk::userBind("", "b@b.c", "", "secret2"));
  EXPECT_EQ(waitForCall(4).op, "bind");
  EXPECT_EQ(delegate.calls[2].op, "passwd");
  // Four operations were reported and the server saw none of them.
  EXPECT_EQ(platformRequests(), 0u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warn, "platform", "CSQ_PlatUserLogin not sent"));
}

TEST_F(NoServerKeyTest, RequestsWithoutProtectedFieldsStillGo) {
  // This request has nothing to encrypt, so the missing key does not stop it.
  EXPECT_TRUE(sdk()->_loadGameData(0));
  EXPECT_EQ(waitForCall().code, 0);
}

TEST_F(PlatformClientTest, DeviceAndChannelLogInsOpenSessionsThatCanBindAnEmail) {
  EXPECT_TRUE(sdk()->_userLoginByDevice("ios", "device-123"));
  EXPECT_EQ(waitForCall(1).code, 0);
  ASSERT_TRUE(PlatformSdk::hasLogin());
  // Copied because the channel log-in below replaces the session. The copy is compared twice: it
  // must differ from the channel's uin and equal the one from the second device log-in.
  std::string deviceUin = data()->uin;
  EXPECT_EQ(data()->email, "");
  PlatformSdk::userBind("", "mine@b.c", "", "secret5");
  EXPECT_EQ(waitForCall(2).code, 0);
  EXPECT_EQ(data()->email, "mine@b.c");
  EXPECT_TRUE(platform.passwordMatches("mine@b.c", "secret5"));
  EXPECT_TRUE(sdk()->_userLoginByChannel("91", "uid-7", "channel-token", ""));
  EXPECT_EQ(waitForCall(3).code, 0);
  EXPECT_NE(data()->uin, deviceUin);
  // The same device is the same account again.
  sdk()->_userLoginByDevice("ios", "device-123");
  EXPECT_EQ(waitForCall(4).code, 0);
  EXPECT_EQ(data()->uin, deviceUin);
}
