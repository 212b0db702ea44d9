/*
 * Checks the server's request log from both ends: requests go in through HTTP and socket probes,
 * and come out through queries, text output and raw lookup. Shown entries must hide secret values
 * while the raw ones keep them, and the memory window must stay within its entry and byte limits.
 * Entries are numbered from 1 in the order of logging, and many checks rest on that count. Where
 * requests come one after another from the test's thread, the entries can be looked up directly;
 * otherwise waitFor bridges the gap.
 */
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
using devserver_test::addSink;
using devserver_test::HttpProbe;
using devserver_test::SocketProbe;
using testing_support::LoopbackServer;

namespace {

// The replacement text in UTF-8 bytes, so the comparison does not depend on the source file's
// encoding.
const std::string kMask =
    "\xC2\xAB"
    "redacted"
    "\xC2\xBB";

}  // namespace

TEST(RequestLog, SecretKeysAreRedactedInQueriesFormsAndJson) {
  LoopbackServer server;
  addSink(server.server());
  const std::vector<std::string> secrets = {"gsessionId", "session_id",    "sessionId", "token",
                                            "secret",     "password",      "old_pwd",   "new_pwd",
                                            "device_id",  "channel_token", "sign",      "pub_key"};
  // Sends each key in four shapes: a query, a form, nested JSON, and percent-encoded JSON inside a
  // form field. The last decodes to {"token":"S3CR3T"} for the key token, so it is caught only if
  // the field is decoded first.
  for (const auto& key : secrets) {
    HttpProbe::get(server.url("/sink?" + key + "=S3CR3T&keep=1"));
    HttpProbe::post(server.url("/sink"), "uid=u1&" + key + "=S3CR3T");
    HttpProbe::post(server.url("/sink"), "{\"data\":{\"" + key + "\":\"S3CR3T\",\"keep\":1}}");
    HttpProbe::post(server.url("/sink"), "data=%7B%22" + key + "%22%3A%22S3CR3T%22%7D");
  }
  auto entries = server.log().find(LogQuery::forPath("/sink"));
  // Twelve keys in four shapes make 48 entries; a lost one would otherwise go unnoticed by the
  // loop.
  ASSERT_EQ(entries.size(), secrets.size() * 4);
  for (const auto& e : entries) {
    // Joins the printed line and the decoded JSON, since a secret hidden in one could still show
    // in the other.
    std::string shown = e.describe() + e.json.toStyledString();
    EXPECT_EQ(shown.find("S3CR3T"), std::string::npos) << shown;
    EXPECT_NE(shown.find(kMask), std::string::npos) << shown;
  }
  // The neighbour of a secret must survive, so blanking the whole query would not pass.
  EXPECT_NE(entries[0].target.find("keep=1"), std::string::npos);
  EXPECT_EQ(server.log().text().find("S3CR3T"), std::string::npos);
}

TEST(RequestLog, RawKeepsTheValuesAsSent) {
  LoopbackServer server;
  addSink(server.server());
  HttpProbe::get(server.url("/sink?gsessionId=abc123"));
  auto entry = server.log().last(LogQuery::forPath("/sink"));
  ASSERT_TRUE(entry);
  // Raw lookup goes by sequence number, and a number that was not given out yields nothing.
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
  // Puts the token below an object and an array, so redacting just the top level would fail.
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
  // The bound is exclusive: of the two sink entries the first is left out and one remains.
  EXPECT_EQ(log.find(LogQuery::forPath("/sink").after(first.seq)).size(), 1u);
  EXPECT_FALSE(log.last(LogQuery::forPath("/none")));
}

TEST(RequestLog, WaitForRunsTheStepUntilTheEntryArrives) {
  LoopbackServer server;
  addSink(server.server());
  std::atomic<int> steps{0};
  // Sends from a second thread, so the entry can arrive while waitFor is already waiting. The
  // steps are not asserted, because the entry may also be there before the first one.
  std::thread client([&] { HttpProbe::get(server.url("/sink?late=1")); });
  auto entry = server.log().waitFor(LogQuery::forPath("/sink"), std::chrono::seconds(5), [&] { ++steps; });
  // Joined before the assertion: a failed ASSERT returns at once, and destroying a joinable thread
  // would end the whole process.
  client.join();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->target, "/sink?late=1");
}

TEST(RequestLog, WaitForGivesUpAtItsLimit) {
  LoopbackServer server;
  int steps = 0;
  // Nothing is sent, so the wait runs out after 30 ms; the step must have run at least once by
  // then.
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
  // A plain form leaves the JSON null, which tells it from a body that was decoded.
  EXPECT_TRUE(entries[1].json.isNull());
}

TEST(RequestLog, BodiesThatDoNotParseAreRedactedByNameInAnySpelling) {
  devserver::ServerOptions options;
  options.strict = false;  // a frame that does not parse is unhandled
  LoopbackServer server(options);
  addSink(server.server());
  server->onSocket("CSQ_Init", [](SocketCall&) { return SocketReply::ok(); });
  const std::vector<std::string> bodies = {
      R"({"type":"CSQ_PlatUserLogin","data":{"Password":"S3CR3T","email":"a@b.c")",  // cut short
      R"({"data":{"PWD": "S3CR3T", "pub_key":["S3CR3T","S3CR3T"],)",
      R"(data={"type":1,"password":"S3CR3T)",  // a form whose JSON is cut short
      "data=%7B%22Token%22%3A%22S3CR3T",
      "uid=u1&Channel_Token=S3CR3T&sessionid",
      R"({"sign": S3CR3T, "old_pwd" : 'S3CR3T')",
      R"({"pass\u0077ord":"S3CR3T")",  // an escape could hide a name: the body is withheld
      "not json: password=S3CR3T; token: S3CR3T",
  };
  // Takes entries 1 to 8, one for each body.
  for (const auto& body : bodies) HttpProbe::post(server.url("/sink"), body);
  SocketProbe probe(server.port());
  probe.sendText(R"({"type":"CSQ_Init","id":1,"data":{"session_id":"S3CR3T)");
  // A frame that does not parse still gets an answer, and waiting for it keeps the probe open
  // until the server has dealt with the frame.
  ASSERT_TRUE(probe.readJson());
  // The frame is entry 9, the first one after 8.
  ASSERT_TRUE(server.log().waitFor(LogQuery::any().after(bodies.size()), std::chrono::seconds(5)));
  for (const auto& e : server.log().find(LogQuery::any())) {
    EXPECT_EQ(e.describe().find("S3CR3T"), std::string::npos) << e.describe();
  }
  EXPECT_NE(server.log().text().find("bytes withheld"), std::string::npos);
  EXPECT_NE(server.log().text().find("email"), std::string::npos) << "what is not secret stays";
}

TEST(RequestLog, TheWindowInMemoryIsBoundedAndFlaggedRequestsStay) {
  devserver::ServerOptions options;
  options.limits.logEntries = 5;
  options.strict = false;  // the unhandled request below is the point
  LoopbackServer server(options);
  addSink(server.server());
  HttpProbe::get(server.url("/nowhere"));
  // With the unhandled request as entry 1, n = 0 is entry 2 and n = 19 is entry 21. A window of
  // five therefore holds 17 to 21.
  for (int i = 0; i < 20; ++i) HttpProbe::get(server.url("/sink?n=" + std::to_string(i)));
  EXPECT_EQ(server.log().added(), 21u);
  EXPECT_EQ(server.log().held(), 5u);
  auto entries = server.log().find(LogQuery::any());
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries.front().seq, 17u);
  EXPECT_EQ(entries.back().target, "/sink?n=19");
  // Raw data follows the same window: 21 is inside it, 3 has been pushed out.
  EXPECT_TRUE(server.log().raw(21));
  EXPECT_FALSE(server.log().raw(3)) << "out of the window";
  // Entry 1 left the window long ago but is still listed, so a long test cannot lose sight of an
  // unhandled request.
  ASSERT_EQ(server.log().unhandled().size(), 1u) << "kept beyond the window";
  EXPECT_EQ(server.log().unhandled()[0].path, "/nowhere");
}

TEST(RequestLog, ALongRunHoldsNoMoreThanTheWindowsBytes) {
  devserver::ServerOptions options;
  options.limits.logBytes = 64 * 1024;
  LoopbackServer server(options);
  addSink(server.server());
  const std::string body(4096, 'x');
  for (int i = 0; i < 100; ++i) HttpProbe::post(server.url("/sink"), body);
  EXPECT_EQ(server.log().added(), 100u);
  // 65536 / 4096 is 16, so staying below 10 expects an entry to be charged for more than its
  // body's size. The lower bound makes sure that the window is not simply emptied.
  EXPECT_LT(server.log().held(), 10u);
  EXPECT_GE(server.log().held(), 1u);
}
