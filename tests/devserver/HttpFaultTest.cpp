/*
 * Attaches faults to routes and checks what a real HTTP client then sees. The usual path is a
 * `LoopbackServer`, a route that returns `kBody`, a fault matched by path, and an `HttpProbe`
 * request whose curl result, status, headers and body are compared. Some faults reshape the
 * handler's reply and others replace it without running the handler. Fault rules belong to one
 * server and stay there until used up or cleared, so table cases build a new server for each row.
 */
#include "tests/devserver/HttpProbe.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using devserver::Fault;
using devserver::LogQuery;
using devserver::Match;
using devserver::RawCall;
using devserver::Reply;
using devserver_test::HttpProbe;
using testing_support::LoopbackServer;

namespace {

// 55 bytes long, which makes the half that the close fault lets through 27 bytes.
constexpr const char* kBody = "{\"errorCode\":{\"code\":0,\"desc\":\"\"},\"value\":\"0123456789\"}";

// `calls` is captured as a pointer and written when the handler runs, so the caller's counter must
// outlive the last request. Null means the calls are not counted.
void addRoute(LoopbackServer& server, int* calls = nullptr) {
  server->onRoute("GET", "/r", [calls](const RawCall&) {
    if (calls) ++*calls;
    return Reply::text(kBody, "application/json");
  });
}

}  // namespace

TEST(HttpFault, EachFaultShapesTheReply) {
  struct Case {
    const char* name;
    Fault fault;
    // The transfer's result is kept apart from the status: a cut body still has status 200 but
    // ends in CURLE_PARTIAL_FILE, while a dropped connection has no status at all and leaves 0.
    CURLcode code;
    long status;
    std::string body;
    std::string contentType;
  };
  // Rows that expect `kBody` unchanged are the ones where the fault affects timing or does not
  // apply to HTTP; in the others the body is cut, replaced or empty.
  std::vector<Case> cases = {
      {"delay", Fault::delay(50), CURLE_OK, 200, kBody, "application/json"},
      {"drop", Fault::drop(), CURLE_GOT_NOTHING, 0, "", ""},
      {"close", Fault::close(), CURLE_PARTIAL_FILE, 200, std::string(kBody).substr(0, std::string(kBody).size() / 2),
       "application/json"},
      {"nonJson", Fault::nonJson(), CURLE_OK, 200, "<html>busy</html>", "text/html; charset=utf-8"},
      {"http500", Fault::http500(), CURLE_OK, 500, "{\"errorCode\":{\"code\":500,\"desc\":\"internal\"}}",
       "application/json"},
      {"status", Fault::status(503), CURLE_OK, 503, "{\"errorCode\":{\"code\":503,\"desc\":\"status 503\"}}",
       "application/json"},
      {"emptyBody", Fault::emptyBody(), CURLE_OK, 200, "", ""},
      {"errorCode", Fault::errorCode(7, "daily limit"), CURLE_OK, 200,
       "{\"errorCode\":{\"code\":7,\"desc\":\"daily limit\"}}", "application/json"},
      {"socket-only kinds are ignored", Fault::echoType(), CURLE_OK, 200, kBody, "application/json"},
      {"trickle", Fault::trickle(16, 5), CURLE_OK, 200, kBody, "application/json"},
  };
  for (const Case& c : cases) {
    LoopbackServer server;
    addRoute(server);
    server->fault(Match::raw("/r"), c.fault);
    auto result = HttpProbe::get(server.url("/r"));
    EXPECT_EQ(result.code, c.code) << c.name;
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.body, c.body) << c.name;
    EXPECT_EQ(result.header("content-type").value_or(""), c.contentType) << c.name;
    auto entry = server.log().last(LogQuery::forPath("/r"));
    ASSERT_TRUE(entry) << c.name;
    // Compares just the leading name, because the log may add the fault's arguments, as in
    // "trickle(16/10)". The socket-only fault is logged as well, although the reply is left as it
    // was.
    EXPECT_EQ(entry->fault.substr(0, c.fault.name().size()), c.fault.name()) << c.name;
  }
}

TEST(HttpFault, EmptyBodySendsContentLengthZero) {
  LoopbackServer server;
  addRoute(server);
  server->fault(Match::raw("/r"), Fault::emptyBody());
  auto result = HttpProbe::get(server.url("/r"));
  // An explicit length of zero tells the client that the reply is complete, so the empty body
  // counts as a success and not as a cut transfer.
  EXPECT_EQ(result.header("content-length").value_or(""), "0");
}

TEST(HttpFault, CloseAnnouncesTheFullLength) {
  LoopbackServer server;
  addRoute(server);
  server->fault(Match::raw("/r"), Fault::close());
  auto result = HttpProbe::get(server.url("/r"));
  // The header promises 55 bytes while 27 arrive; that gap is what lets curl report a partial
  // file.
  EXPECT_EQ(result.header("content-length").value_or(""), std::to_string(std::string(kBody).size()));
}

// A fault that still needs the handler's body (delay, close, trickle) lets it run once; one that
// brings its own reply, or none, leaves the count at 0.
TEST(HttpFault, ReplacingFaultsSkipTheHandlerAndDelayRunsIt) {
  struct Case {
    Fault fault;
    int calls;
  };
  for (const Case& c : std::vector<Case>{{Fault::delay(10), 1}, {Fault::close(), 1}, {Fault::trickle(), 1},
                                         {Fault::http500(), 0},
                                         {Fault::drop(), 0}, {Fault::nonJson(), 0}, {Fault::errorCode(3, "x"), 0}}) {
    LoopbackServer server;
    int calls = 0;
    addRoute(server, &calls);
    server->fault(Match::raw("/r"), c.fault);
    HttpProbe::get(server.url("/r"));
    // Stopped before the counter is read, so no handler can still be writing to it.
    server.stop();
    EXPECT_EQ(calls, c.calls) << c.fault.name();
  }
}

TEST(HttpFault, NeverAnswerHoldsUntilTheClientGivesUp) {
  LoopbackServer server;
  addRoute(server);
  server->fault(Match::raw("/r"), Fault::neverAnswer());
  HttpProbe::Options probe;
  // Far below the probe's default of 5000 ms, to keep the test short; the client's timeout is what
  // ends the wait.
  probe.timeoutMs = 300;
  auto result = HttpProbe::get(server.url("/r"), probe);
  EXPECT_EQ(result.code, CURLE_OPERATION_TIMEDOUT);
  EXPECT_EQ(result.status, 0);
}

TEST(HttpFault, TrickleSendsTheBodyInPiecesAndWhole) {
  LoopbackServer server;
  const std::string body(200, 'x');
  server->onRoute("GET", "/long", [&body](const RawCall&) { return Reply::text(body, "application/json"); });
  server->fault(Match::raw("/long"), Fault::trickle(16, 10));
  auto result = HttpProbe::get(server.url("/long"));
  EXPECT_EQ(result.code, CURLE_OK);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.header("content-length").value_or(""), "200");
  EXPECT_EQ(result.body, body);
  // Not an exact count, since the network may join several of the server's writes into one read.
  EXPECT_GT(result.bodyPieces, 1);
  auto entry = server.log().last(LogQuery::forPath("/long"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->fault, "trickle(16/10)");
}

TEST(HttpFault, TrickleFreesItsHeldSlotWhenDone) {
  devserver::ServerOptions options;
  // One slot for three trickled replies in a row: a slot kept after the first would get the next
  // request dropped, leaving an empty body and a recorded failure.
  options.limits.heldReplies = 1;
  LoopbackServer server(options);
  addRoute(server);
  server->fault(Match::raw("/r"), Fault::trickle(8, 1));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HttpProbe::get(server.url("/r")).body, kBody) << i;
  EXPECT_TRUE(server.stopAndTakeFailures().empty());
}

TEST(HttpFault, CountedFaultIsUsedUpAndAlwaysFaultStays) {
  LoopbackServer server;
  addRoute(server);
  // `times(2)` covers the first two requests, so the third reaches the handler and gets 200.
  server->fault(Match::raw("/r").times(2), Fault::http500());
  EXPECT_EQ(HttpProbe::get(server.url("/r")).status, 500);
  EXPECT_EQ(HttpProbe::get(server.url("/r")).status, 500);
  EXPECT_EQ(HttpProbe::get(server.url("/r")).status, 200);
  // Without `times` the rule does not run out, however often it is hit.
  server->fault(Match::raw("/r"), Fault::status(404));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HttpProbe::get(server.url("/r")).status, 404);
}

TEST(HttpFault, NewestFaultWinsAndClearedFaultStops) {
  LoopbackServer server;
  addRoute(server);
  server->fault(Match::raw("/r"), Fault::http500());
  devserver::FaultId newer = server->fault(Match::raw("/r"), Fault::status(503));
  EXPECT_EQ(HttpProbe::get(server.url("/r")).status, 503);
  // Clearing the newer rule brings back the older one, which was hidden but still in place: 503
  // turns into 500.
  server->clearFault(newer);
  EXPECT_EQ(HttpProbe::get(server.url("/r")).status, 500);
}

TEST(HttpFault, FaultOnlyHitsItsPath) {
  LoopbackServer server;
  addRoute(server);
  server->onRoute("GET", "/other", [](const RawCall&) { return Reply::text("fine"); });
  server->fault(Match::raw("/other"), Fault::http500());
  EXPECT_EQ(HttpProbe::get(server.url("/r")).status, 200);
  EXPECT_EQ(HttpProbe::get(server.url("/other?x=1")).status, 500);  // the query is not part of the key
}

TEST(HttpFault, HandlerMayReturnItsOwnFault) {
  LoopbackServer server;
  server->onRoute("GET", "/self", [](const RawCall&) {
    Reply r = Reply::text("whatever");
    // The fault travels in the reply itself, with no rule on the server, and replaces the text
    // just as a matched one would.
    r.fault = Fault::nonJson();
    return r;
  });
  EXPECT_EQ(HttpProbe::get(server.url("/self")).body, "<html>busy</html>");
}

TEST(HttpFault, GzipStillAppliesToADelayedReply) {
  LoopbackServer server;
  addRoute(server);
  server->fault(Match::raw("/r"), Fault::delay(20));
  HttpProbe::Options probe;
  // Asks for gzip and has curl decode it, so the body compares equal to the plain text while the
  // header still shows that it was sent compressed.
  probe.decodeGzip = true;
  auto result = HttpProbe::get(server.url("/r"), probe);
  EXPECT_EQ(result.header("content-encoding").value_or(""), "gzip");
  EXPECT_EQ(result.body, kBody);
}
