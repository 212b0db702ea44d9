#include "tests/devserver/HttpProbe.h"
#include "tests/devserver/SocketProbe.h"
#include "tests/devserver/TestHandlers.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using devserver::LogQuery;
using devserver::RawCall;
using devserver::Reply;
using devserver::SocketCall;
using devserver::SocketReply;
using devserver_test::HttpProbe;
using devserver_test::SocketProbe;
using devserver_test::addSink;
using testing_support::LoopbackServer;

namespace {

const std::string kMask = "\xC2\xAB" "redacted" "\xC2\xBB";

}  // namespace

TEST(RequestLog, SecretKeysAreRedactedInQueriesFormsAndJson) {
  LoopbackServer server;
  addSink(server.server());
  const std::vector<std::string> secrets = {"gsessionId", "session_id", "sessionId", "token", "secret", "password",
                                            "old_pwd", "new_pwd", "device_id", "channel_token", "sign", "pub_key"};
  for (const auto& key : secrets) {
    HttpProbe::get(server.url("/sink?" + key + "=S3CR3T&keep=1"));
    HttpProbe::post(server.url("/sink"), "uid=u1&" + key + "=S3CR3T");
    HttpProbe::post(server.url("/sink"), "{\"data\":{\"" + key + "\":\"S3CR3T\",\"keep\":1}}");
    HttpProbe::post(server.url("/sink"), "data=%7B%22" + key + "%22%3A%22S3CR3T%22%7D");
  }
  auto entries = server.log().find(LogQuery::forPath("/sink"));
  ASSERT_EQ(entries.size(), secrets.size() * 4);
  for (const auto& e : entries) {
    std::string shown = e.describe() + e.json.toStyledString();
    EXPECT_EQ(shown.find("S3CR3T"), std::string::npos) << shown;
    EXPECT_NE(shown.find(kMask), std::string::npos) << shown;
  }
  EXPECT_NE(entries[0].target.find("keep=1"), std::string::npos);
  EXPECT_EQ(server.log().text().find("S3CR3T"), std::string::npos);
}

TEST(RequestLog, RawKeepsTheValuesAsSent) {
  LoopbackServer server;
  addSink(server.server());
  HttpProbe::get(server.url("/sink?gsessionId=abc123"));
  auto entry = server.log().last(LogQuery::forPath("/sink"));
  ASSERT_TRUE(entry);
  auto raw = server.log().raw(entry->seq);
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->target, "/sink?gsessionId=abc123");
  EXPECT_FALSE(server.log().raw(999));
}

TEST(RequestLog, SocketDataIsRedactedAtAnyDepth) {
  LoopbackServer server;
  server->onSocket("CSQ_Init", [](SocketCall&) { return SocketReply::ok(); });
  SocketProbe probe(server.port());
  Json::Value data(Json::objectValue);
  data["session_id"] = "S3CR3T";
  data["nested"]["list"][0]["token"] = "S3CR3T";
  probe.sendMessage("CSQ_Init", 1, data);
  ASSERT_TRUE(probe.readJson());
  auto entry = server.log().last(LogQuery::forSocket("CSQ_Init"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->json["session_id"].asString(), kMask);
  EXPECT_EQ(entry->json["nested"]["list"][0]["token"].asString(), kMask);
  EXPECT_EQ(entry->body.find("S3CR3T"), std::string::npos);
}

TEST(RequestLog, FindCountLastAndAfter) {
  LoopbackServer server;
  addSink(server.server());
  server->onRoute("GET", "/other", [](const RawCall&) { return Reply::text("ok"); });
  HttpProbe::get(server.url("/sink?n=1"));
  HttpProbe::get(server.url("/other"));
  HttpProbe::post(server.url("/sink"), "n=2");
  auto& log = server.log();
  EXPECT_EQ(log.count(LogQuery::forPath("/sink")), 2u);
  EXPECT_EQ(log.count(LogQuery::forPath("/sink").withMethod("POST")), 1u);
  EXPECT_EQ(log.count(LogQuery::any()), 3u);
  auto last = log.last(LogQuery::forPath("/sink"));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->body, "n=2");
  EXPECT_EQ(last->method, "POST");
  EXPECT_EQ(last->status, 200);
  auto first = log.find(LogQuery::forPath("/sink"))[0];
  EXPECT_EQ(log.find(LogQuery::forPath("/sink").after(first.seq)).size(), 1u);
  EXPECT_FALSE(log.last(LogQuery::forPath("/none")));
}

TEST(RequestLog, WaitForRunsTheStepUntilTheEntryArrives) {
  LoopbackServer server;
  addSink(server.server());
  std::atomic<int> steps{0};
  std::thread client([&] { HttpProbe::get(server.url("/sink?late=1")); });
  auto entry = server.log().waitFor(LogQuery::forPath("/sink"), std::chrono::seconds(5), [&] { ++steps; });
  client.join();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->target, "/sink?late=1");
}

TEST(RequestLog, WaitForGivesUpAtItsLimit) {
  LoopbackServer server;
  int steps = 0;
  auto entry = server.log().waitFor(LogQuery::forPath("/never"), std::chrono::milliseconds(30), [&] { ++steps; });
  EXPECT_FALSE(entry);
  EXPECT_GT(steps, 0);
}

TEST(RequestLog, JsonBodiesAreDecoded) {
  LoopbackServer server;
  addSink(server.server());
  HttpProbe::post(server.url("/sink"), "{\"a\":[1,2]}");
  HttpProbe::post(server.url("/sink"), "a=1");
  auto entries = server.log().find(LogQuery::forPath("/sink"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].json["a"][1].asInt(), 2);
  EXPECT_TRUE(entries[1].json.isNull());
}
