/*
 * Feeds literal reply bodies to ZoneLoginReply and checks which fields come out, when a reply
 * counts as successful or complete, and what storeIn copies into HttpHost. HttpHost::Host() is
 * shared state, so the tests that store a reply first set the base address they later compare
 * against.
 */
#include "account/ZoneLoginReply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/HttpHost.h"

namespace {

ZoneLoginReply parsed(const std::string& text, bool* ok = nullptr) {
  ZoneLoginReply reply;
  bool read = reply.parse(std::vector<std::uint8_t>(text.begin(), text.end()));
  if (ok) *ok = read;
  return reply;
}

}  // namespace

TEST(ZoneLoginReplyTest, ReadsEveryMemberTheRoadStores) {
  ZoneLoginReply r = parsed(R"({"errorCode":{"code":16,"desc":""},"channel_token":"ct","channel_userid":"cu",
      "userId":10001,"token":"t","gsessionId":"s","routing":"http://127.0.0.1:9/zone/2"})");
  // Code 16 passes as a success here, while code 11 in the last test does not.
  EXPECT_TRUE(r.succeeded());
  EXPECT_TRUE(r.complete());
  EXPECT_EQ(r.userId, "10001");
  HttpHost* host = HttpHost::Host();
  host->setBaseAddress("http://127.0.0.1:9/zone/1");
  r.storeIn(*host);
  EXPECT_EQ(host->baseAddress(), "http://127.0.0.1:9/zone/2");
  EXPECT_EQ(host->sessionId(), "s");
  EXPECT_EQ(host->token(), "t");
  EXPECT_EQ(host->userId(), "10001");
  EXPECT_EQ(host->channelToken(), "ct");
  EXPECT_EQ(host->channelUserId(), "cu");
}

TEST(ZoneLoginReplyTest, ABodyNestedDeepIsNoObjectAndReadsNothing) {
  bool ok = true;
  // The 300000 open brackets follow two well-formed members, so the empty fields below show that
  // nothing from a failed body is kept. Starting ok at true means the false has to come from
  // parse.
  ZoneLoginReply r = parsed(R"({"token":"t","gsessionId":"s","x":)" + std::string(300000, '['), &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(r.token, "");
  EXPECT_EQ(r.sessionId, "");
}

TEST(ZoneLoginReplyTest, MembersOfTheWrongTypeCountAsAbsent) {
  ZoneLoginReply r = parsed(R"({"errorCode":{"code":"0","desc":5},"userId":"10001","token":7,"gsessionId":"s",
      "routing":["x"]})");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.desc, "");
  // The quoted "10001" reads as "0", while the bare number 10001 in the first test reads as
  // "10001".
  EXPECT_EQ(r.userId, "0");
  EXPECT_EQ(r.token, "");
  EXPECT_EQ(r.routing, "");
  EXPECT_FALSE(r.complete()) << "no token";
  HttpHost* host = HttpHost::Host();
  host->setBaseAddress("http://127.0.0.1:9/zone/1");
  r.storeIn(*host);
  EXPECT_EQ(host->baseAddress(), "http://127.0.0.1:9/zone/1") << "no routing keeps the address";
}

TEST(ZoneLoginReplyTest, OtherCodesFailAndABodyThatIsNoObjectIsNotRead) {
  EXPECT_FALSE(parsed(R"({"errorCode":{"code":11,"desc":"refused"},"token":"t","gsessionId":"s"})").succeeded());
  for (const char* body : {"", "busy", "[1]", "null"}) {
    bool ok = true;
    parsed(body, &ok);
    EXPECT_FALSE(ok) << body;
  }
}
