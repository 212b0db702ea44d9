/*
 * Covers the requests that build on earlier replies: the server and product lists need the cluster
 * from the game data, an order needs a session and a selected server, and a resource needs the
 * address from the game data. Each test loads those in turn, and two of them first show that a
 * request made too early returns false. The last test looks at the log instead and checks that the
 * dumps of an exchange mask its sensitive members.
 */
#include <gtest/gtest.h>

#include "devserver/Reply.h"
#include "tests/libs/tolvask/common/platform/PlatformClientFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Ports.h"

using tolvask::PlatformSdk;
using tolvask_testing::PlatformClientTest;

TEST_F(PlatformClientTest, ServerAndProductListsAreStored) {
  EXPECT_FALSE(sdk()->_loadGameServerList());  // no game data with a cluster yet
  sdk()->_loadGameData(0);
  waitForCall(1);
  EXPECT_TRUE(sdk()->_loadGameServerList());
  EXPECT_EQ(waitForCall(2).op, "serverList");
  ASSERT_NE(data()->serverList, nullptr);
  ASSERT_NE(data()->getSelectedServer(), nullptr);
  EXPECT_EQ(data()->getSelectedServer()->f_server_id.asInt(), 1);
  EXPECT_TRUE(sdk()->_loadGameProductList());
  EXPECT_EQ(waitForCall(3).op, "productList");
  ASSERT_NE(data()->productList, nullptr);
  ASSERT_EQ(data()->productList->f_products.size(), 1u);
}

TEST_F(PlatformClientTest, OrdersAreSignedAsTheServerChecksThem) {
  ASSERT_TRUE(loginAs("a@b.c", "secret1"));
  // Returns false without a delegate call: the game data awaited next is still call 2, right after
  // the log-in.
  EXPECT_FALSE(sdk()->_userCreateOrder(1, 1, 6.0, ""));  // no selected server yet
  sdk()->_loadGameData(0);
  waitForCall(2);
  sdk()->_loadGameServerList();
  waitForCall(3);
  EXPECT_TRUE(sdk()->_userCreateOrder(1, 2, 6.0, "note"));
  const auto& created = waitForCall(4);
  EXPECT_EQ(created.code, 0);
  // The detail of an accepted order is its order id, and this "1" is what the pay and cancel
  // requests below refer to.
  EXPECT_EQ(created.detail, "1");
  // A refused order reports the server's code 30 with an empty detail, so the detail may be used
  // as an order id only after code 0.
  EXPECT_TRUE(sdk()->_userCreateOrder(9, 1, 0.99, ""));
  EXPECT_EQ(waitForCall(5).code, 30);
  EXPECT_EQ(delegate.calls[4].detail, "");
  EXPECT_TRUE(sdk()->_userPayOrder("1", "cid", "iap", "receipt", ""));
  EXPECT_EQ(waitForCall(6).code, 0);
  EXPECT_TRUE(sdk()->_userCancelOrder("1"));
  EXPECT_EQ(waitForCall(7).code, 0);
}

TEST_F(PlatformClientTest, ResourceIsFetchedFromTheResourceAddress) {
  server->onRoute("GET", "/res/pack/a.txt",
                  [](const devserver::RawCall&) { return devserver::Reply::text("resource body"); });
  sdk()->_loadGameData(0);
  waitForCall(1);
  tolvask::PlatClusterResource found, missing;
  found.f_path = "/pack/a.txt";
  missing.f_path = "/pack/none.txt";
  // Returns false although the request goes out and succeeds, so for resources the outcome has to
  // be taken from the delegate.
  EXPECT_FALSE(sdk()->_loadGameResource(&found));
  const auto& ok = waitForCall(2);
  EXPECT_EQ(ok.code, 0);
  EXPECT_EQ(ok.detail, "resource body");
  EXPECT_EQ(delegate.resourcePath, "/pack/a.txt");
  server->onRoute("GET", "/res/pack/none.txt",
                  [](const devserver::RawCall&) { return devserver::Reply::text("gone", "text/plain", 404); });
  sdk()->_loadGameResource(&missing);
  EXPECT_EQ(waitForCall(3).code, 404);
  // Nobody listening: a failure without a status is still a failure.
  data()->gameData->f_res_url = "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort());
  sdk()->_loadGameResource(&found);
  EXPECT_EQ(waitForCall(4).code, -1);
}

// What the worker's request and reply dumps show of an exchange: never a password, token, secret,
// signature or key.
TEST_F(PlatformClientTest, DumpsShowNoSecrets) {
  testing_support::LogCapture log;
  ASSERT_TRUE(loginAs("a@b.c", "plainpass1"));
  sdk()->_userPasswd("plainpass1", "plainpass2");
  waitForCall(2);
  PlatformSdk::userBind("", "b@b.c", "", "plainpass3");
  waitForCall(3);
  ASSERT_TRUE(log.containsText("CSQ_PlatUserLogin"));  // the dumps are there
  ASSERT_TRUE(log.containsText("CSA_PlatUserPasswd"));
  // The word "plainpass" is the common start of the three passwords used, so one search covers
  // them all. The uin joined with the token is how those two appear in the text that gets signed.
  for (const std::string& secret :
       {std::string("plainpass"), data()->token, data()->secret, data()->uin + data()->token})
    EXPECT_FALSE(log.containsText(secret)) << secret;
  for (const char* member :
       {"\"password\":\"", "\"old_pwd\":\"", "\"sign\":\"", "\"token\":\"", "\"secret\":\"", "\"pub_key\":["})
    for (const auto& e : log.capture().entries()) {
      // Locates a member together with the first character of its value; an entry without it has
      // nothing to check.
      std::size_t at = e.text.find(member);
      if (at != std::string::npos) {
        // Stepping back one character from the end of the match lands on the opening quote:
        // "token":" has 9 characters, so the comparison starts at offset 8 and expects the quoted
        // stars. The pub_key pattern ends in a bracket, which can never equal a quote, so an
        // unmasked key list fails wherever it appears.
        EXPECT_EQ(e.text.compare(at + std::string(member).size() - 1, 5, "\"***\""), 0) << e.text;
      }
    }
}
