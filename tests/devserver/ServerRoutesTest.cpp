/*
 * Checks the HTTP side of the loopback server: which route answers, what is recorded as a failure,
 * how fixture files are served and when a body is gzipped. The tests register handlers through
 * server->onRoute, send requests with HttpProbe and compare the status, headers and body that come
 * back. Where a test counts failures, it calls stopAndTakeFailures() after its last request, so
 * the list covers everything the test provoked.
 */
#include "tests/devserver/HttpProbe.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using devserver::RawCall;
using devserver::Reply;
using devserver_test::HttpProbe;
using testing_support::LoopbackServer;

namespace {

Reply textReply(const std::string& text) { return Reply::text(text); }

}  // namespace

TEST(ServerRoutes, RouteAnswersItsMethodAndPath) {
  LoopbackServer server;
  server->onRoute("POST", "/echo", [](const RawCall& call) {
    return textReply(call.method() + " " + call.path() + " q=" + call.query("q").value_or("-") + " body=" + call.body());
  });
  // The query has to be split off and decoded before the handler sees it: /echo?q=a%20b must give
  // the path /echo and a q of "a b".
  auto result = HttpProbe::post(server.url("/echo?q=a%20b"), "hello");
  EXPECT_EQ(result.code, CURLE_OK);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, "POST /echo q=a b body=hello");
  EXPECT_EQ(result.header("content-type").value_or(""), "text/plain; charset=utf-8");
}

TEST(ServerRoutes, ExactPathBeatsPrefixAndLongerPrefixBeatsShorter) {
  LoopbackServer server;
  server->onRoute("GET", "/a/*", [](const RawCall&) { return textReply("a/*"); });
  server->onRoute("GET", "/a/b/*", [](const RawCall&) { return textReply("a/b/*"); });
  server->onRoute("GET", "/a/b/c", [](const RawCall&) { return textReply("exact"); });
  struct Case {
    std::string path;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{{"/a/x", "a/*"}, {"/a/b/x", "a/b/*"}, {"/a/b/c", "exact"}}) {
    EXPECT_EQ(HttpProbe::get(server.url(c.path)).body, c.expected) << c.path;
  }
}

TEST(ServerRoutes, LaterRegistrationWins) {
  LoopbackServer server;
  server->onRoute("GET", "/x", [](const RawCall&) { return textReply("first"); });
  // Same method and same path as the line above, so a handler registered earlier can be overridden
  // without removing it first.
  server->onRoute("GET", "/x", [](const RawCall&) { return textReply("second"); });
  EXPECT_EQ(HttpProbe::get(server.url("/x")).body, "second");
}

TEST(ServerRoutes, UnknownPathIs404AndAnUnhandledFailure) {
  LoopbackServer server;
  server->onRoute("GET", "/known", [](const RawCall&) { return textReply("ok"); });
  auto result = HttpProbe::get(server.url("/unknown"));
  EXPECT_EQ(result.status, 404);
  EXPECT_EQ(HttpProbe::post(server.url("/known"), "").status, 404);  // wrong method
  // Two entries, because a POST to a path registered for GET is as unhandled as a path nobody
  // registered.
  ASSERT_EQ(server.log().unhandled().size(), 2u);
  auto failures = server.stopAndTakeFailures();
  // ASSERT leaves the test when the count is off, so failures[0] below is not read from an empty
  // list.
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("unhandled request"), std::string::npos);
}

TEST(ServerRoutes, UnknownPathIsNoFailureWhenNotStrict) {
  devserver::ServerOptions options;
  // Without strict the client still gets its 404, but the miss is not reported as a failure.
  options.strict = false;
  LoopbackServer server(options);
  EXPECT_EQ(HttpProbe::get(server.url("/unknown")).status, 404);
  EXPECT_TRUE(server.stopAndTakeFailures().empty());
}

TEST(ServerRoutes, HandlerExceptionIs500AndAFailure) {
  LoopbackServer server;
  // The explicit return type is needed: a lambda that only throws would be deduced to return void
  // and could not serve as a handler returning Reply.
  server->onRoute("GET", "/throws", [](const RawCall&) -> Reply { throw std::runtime_error("boom"); });
  EXPECT_EQ(HttpProbe::get(server.url("/throws")).status, 500);
  EXPECT_EQ(HttpProbe::get(server.url("/throws")).status, 500);  // the server thread lives on
  auto failures = server.stopAndTakeFailures();
  // Each throw is recorded on its own, so two requests to the same route give two failures, with
  // the exception's text kept in them.
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("boom"), std::string::npos);
}

TEST(ServerRoutes, ImpossibleStatusIs500AndAFailure) {
  LoopbackServer server;
  // 1000 does not fit HTTP's three-digit status, so the client must see 500 in its place.
  server->onRoute("GET", "/odd", [](const RawCall&) { return Reply::text("x", "text/plain", 1000); });
  // 204 is a valid status that allows no body, so the text must not reach the client.
  server->onRoute("GET", "/none", [](const RawCall&) { return Reply::text("dropped", "text/plain", 204); });
  EXPECT_EQ(HttpProbe::get(server.url("/odd")).status, 500);
  auto none = HttpProbe::get(server.url("/none"));
  EXPECT_EQ(none.status, 204);
  EXPECT_EQ(none.body, "");
  // The one failure belongs to /odd; leaving out the body of a 204 does not count as one.
  EXPECT_EQ(server.stopAndTakeFailures().size(), 1u);
}

TEST(ServerRoutes, StaticFilesHaveTheirContentTypes) {
  LoopbackServer server(LoopbackServer::fixtureOptions("static"));
  struct Case {
    std::string path;
    std::string type;
    std::string body;
  };
  // Bodies are compared byte for byte, including the final newline of the two /web files, so
  // editing a fixture means editing its row. The .dat row covers an extension that gets the
  // general binary type.
  std::vector<Case> cases = {
      {"/img/hero.png", "image/png", "png bytes"},
      {"/img/photo.jpg", "image/jpeg", "jpg bytes"},
      {"/img/photo2.jpeg", "image/jpeg", "jpeg bytes"},
      {"/img/scan.tif", "image/tiff", "tif bytes"},
      {"/img/scan2.tiff", "image/tiff", "tiff bytes"},
      {"/img/blob.dat", "application/octet-stream", "other bytes"},
      {"/web/index.html", "text/html; charset=utf-8", "<html><body>home</body></html>\n"},
      {"/web/cluster_1/activity_config.json", "application/json", "{\"7\":{\"package\":\"act7.zip\",\"version\":\"3\"}}\n"},
  };
  for (const Case& c : cases) {
    auto result = HttpProbe::get(server.url(c.path));
    EXPECT_EQ(result.status, 200) << c.path;
    EXPECT_EQ(result.header("content-type").value_or(""), c.type) << c.path;
    EXPECT_EQ(result.body, c.body) << c.path;
  }
}

TEST(ServerRoutes, StaticFilesServeOnlyIndexedNames) {
  LoopbackServer server(LoopbackServer::fixtureOptions("static"));
  // /web/index.html is a served file, so a 200 for one of the ../ forms or for the doubled slash
  // would mean that the path was normalised before the lookup. /web/cluster_1 is a folder on the
  // way to a served file, not a file itself.
  for (const std::string path : {"/img/missing.png", "/img/bad%20name.png", "/img/../web/index.html",
                                 "/img/%2e%2e/web/index.html", "/web/cluster_1", "/web//index.html"}) {
    EXPECT_EQ(HttpProbe::get(server.url(path)).status, 404) << path;
  }
}

TEST(ServerRoutes, GzipFollowsTheModeAndTheRequest) {
  struct Case {
    devserver::GzipMode mode;
    bool asked;
    bool gzipped;
  };
  // WhenAsked follows the request header, Never ignores a header that asks, and Always compresses
  // even when nothing asked.
  std::vector<Case> cases = {{devserver::GzipMode::WhenAsked, true, true},
                             {devserver::GzipMode::WhenAsked, false, false},
                             {devserver::GzipMode::Never, true, false},
                             {devserver::GzipMode::Always, false, true}};
  for (const Case& c : cases) {
    devserver::ServerOptions options;
    options.gzip = c.mode;
    LoopbackServer server(options);
    // 2000 equal bytes shrink well, so the size comparison below holds whenever the body was
    // really compressed.
    std::string big(2000, 'x');
    server->onRoute("GET", "/big", [&](const RawCall&) { return textReply(big); });
    HttpProbe::Options probe;
    if (c.asked) probe.headers.push_back("Accept-Encoding: gzip");
    // The first request leaves the body undecoded to show the bytes as sent.
    auto raw = HttpProbe::get(server.url("/big"), probe);
    EXPECT_EQ(raw.header("content-encoding").has_value(), c.gzipped) << int(c.mode) << c.asked;
    EXPECT_EQ(raw.body == big, !c.gzipped);
    if (c.gzipped) {
      EXPECT_LT(raw.body.size(), big.size());
    }
    // The same request with decoding on must give back the 2000 bytes in every mode, compressed or
    // not.
    probe.decodeGzip = true;
    EXPECT_EQ(HttpProbe::get(server.url("/big"), probe).body, big);
  }
}

TEST(ServerRoutes, HandlerMayRefuseGzip) {
  LoopbackServer server;
  server->onRoute("GET", "/plain", [](const RawCall&) {
    Reply r = Reply::text("no gzip here");
    // The flag sits on the single reply and outweighs the request's Accept-Encoding header.
    r.gzipAllowed = false;
    return r;
  });
  HttpProbe::Options probe;
  probe.headers.push_back("Accept-Encoding: gzip");
  auto result = HttpProbe::get(server.url("/plain"), probe);
  EXPECT_FALSE(result.header("content-encoding"));
  EXPECT_EQ(result.body, "no gzip here");
}
