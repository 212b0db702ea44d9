#include "tests/devserver/HttpProbe.h"
#include "tests/devserver/SocketProbe.h"
#include "tests/devserver/TestHandlers.h"
#include "tests/support/LoopbackServer.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using devserver::Fault;
using devserver::LogQuery;
using devserver::Match;
using devserver::ServerOptions;
using devserver::SocketCall;
using devserver::SocketReply;
using devserver_test::HttpProbe;
using devserver_test::SocketProbe;
using devserver_test::addEcho;
using devserver_test::addSink;
using devserver_test::deflated;
using testing_support::LoopbackServer;

namespace {

constexpr std::chrono::milliseconds kQuiet{150};

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string arrayOf(std::size_t n) {
  std::string s = "[";
  for (std::size_t i = 0; i < n; ++i) s += i ? ",0" : "0";
  return s + "]";
}

}  // namespace

TEST(Limits, OversizedHeadersAre431) {
  LoopbackServer server;
  addSink(server.server());
  HttpProbe::Options probe;
  probe.headers.push_back("X-Big: " + std::string(9000, 'h'));
  EXPECT_EQ(HttpProbe::get(server.url("/sink"), probe).status, 431);
  EXPECT_EQ(HttpProbe::get(server.url("/sink")).status, 200);
}

TEST(Limits, RequestsThatAreNotHttpAre400) {
  LoopbackServer server;
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket raw(io);
  raw.connect({boost::asio::ip::make_address("127.0.0.1"), server.port()});
  std::string garbage = "\x01\x02 not http\r\n\r\n";
  boost::asio::write(raw, boost::asio::buffer(garbage));
  std::string reply;
  boost::system::error_code ec;
  boost::asio::read(raw, boost::asio::dynamic_buffer(reply), ec);  // to the server's close
  EXPECT_EQ(reply.rfind("HTTP/1.1 400", 0), 0u) << reply;
}

TEST(Limits, OversizedBodiesAre413BeforeTheHandler) {
  ServerOptions options;
  options.limits.servletBody = 1024;
  LoopbackServer server(options);
  addSink(server.server());
  struct Case {
    const char* name;
    std::vector<std::string> headers;
  };
  for (const Case& c : std::vector<Case>{{"with length", {}},
                                         {"without expect", {"Expect:"}},
                                         {"chunked", {"Transfer-Encoding: chunked"}}}) {
    HttpProbe::Options probe;
    probe.headers = c.headers;
    EXPECT_EQ(HttpProbe::post(server.url("/sink"), std::string(4096, 'b'), probe).status, 413) << c.name;
    EXPECT_EQ(HttpProbe::post(server.url("/sink"), std::string(1024, 'b'), probe).body, "1024") << c.name;
  }
  EXPECT_EQ(server.log().count(LogQuery::forPath("/sink")), 6u);
}

TEST(Limits, OversizedSocketMessageClosesWith1009) {
  ServerOptions options;
  options.limits.socketMessage = 1000;
  LoopbackServer server(options);
  addEcho(server.server());
  SocketProbe probe(server.port());
  probe.sendMessage("CSQ_Echo", 1, std::string(200000, 'x'));
  EXPECT_EQ(probe.waitClose().value_or(0), 1009);
  EXPECT_EQ(server.stopAndTakeFailures().size(), 1u);  // logged as a message no handler can take
}

TEST(Limits, BinaryFramesInflateUnderARunningCap) {
  ServerOptions options;
  options.limits.inflatedFrame = 4096;
  struct Case {
    const char* name;
    std::string frame;
    int closeCode;
  };
  std::string big = "{\"type\":\"CSQ_Echo\",\"id\":1,\"data\":\"" + std::string(10000, 'a') + "\"}";
  for (const Case& c : std::vector<Case>{{"over the cap", deflated(big), 1009},
                                         {"not deflate data", "garbage bytes", 1007},
                                         {"truncated", deflated(big).substr(0, 10), 1007}}) {
    LoopbackServer server(options);
    addEcho(server.server());
    SocketProbe probe(server.port());
    probe.sendBinary(c.frame);
    EXPECT_EQ(probe.waitClose().value_or(0), c.closeCode) << c.name;
    server.stopAndTakeFailures();  // a frame that does not inflate is also logged as unhandled
  }
}

TEST(Limits, JsonDepthAndArrayLengthAreCheckedBeforeParsing) {
  ServerOptions options;
  options.limits.jsonArrayElements = 100;
  LoopbackServer server(options);
  addEcho(server.server());
  SocketProbe probe(server.port());
  struct Case {
    std::string data;
    bool answered;
  };
  // The envelope is one level, so the data may nest 31 more.
  std::vector<Case> cases = {{nested(31), true}, {nested(32), false}, {arrayOf(100), true}, {arrayOf(101), false}};
  std::int64_t id = 1;
  for (const Case& c : cases) {
    probe.sendText("{\"type\":\"CSQ_Echo\",\"id\":" + std::to_string(id) + ",\"data\":" + c.data + "}");
    auto reply = probe.readJson(c.answered ? std::chrono::milliseconds(5000) : kQuiet);
    EXPECT_EQ(reply.has_value(), c.answered) << c.data.substr(0, 40);
    ++id;
  }
  EXPECT_EQ(server.stopAndTakeFailures().size(), 2u);
}

TEST(Limits, ConnectionsOverTheCapAreClosed) {
  ServerOptions options;
  options.limits.connections = 2;
  LoopbackServer server(options);
  addEcho(server.server());
  addSink(server.server());
  SocketProbe first(server.port());
  SocketProbe second(server.port());
  ASSERT_TRUE(first.connected());
  ASSERT_TRUE(second.connected());
  EXPECT_NE(HttpProbe::get(server.url("/sink")).code, CURLE_OK);
}

TEST(Limits, IdenticalRequestsInAWindowAreALoop) {
  ServerOptions options;
  options.limits.identicalRequests = 3;
  LoopbackServer server(options);
  addSink(server.server());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HttpProbe::post(server.url("/sink"), "same").status, 200);
  EXPECT_EQ(HttpProbe::post(server.url("/sink"), "same").status, 429);
  EXPECT_EQ(HttpProbe::post(server.url("/sink"), "different").status, 200);
  EXPECT_EQ(server.log().loops().size(), 1u);
  auto failures = server.stopAndTakeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("request loop"), std::string::npos);
}

TEST(Limits, ManyRequestsOnOneRouteAreALoop) {
  ServerOptions options;
  options.limits.routeRequests = 5;
  options.strict = false;
  LoopbackServer server(options);
  addSink(server.server());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(HttpProbe::post(server.url("/sink"), std::to_string(i)).status, 200);
  EXPECT_EQ(HttpProbe::post(server.url("/sink"), "5").status, 429);
  EXPECT_TRUE(server.stopAndTakeFailures().empty());
}

TEST(Limits, SocketLoopClosesWith1008) {
  ServerOptions options;
  options.limits.identicalRequests = 2;
  options.strict = false;
  LoopbackServer server(options);
  addEcho(server.server());
  SocketProbe probe(server.port());
  for (int i = 0; i < 3; ++i) probe.sendMessage("CSQ_Echo", 0);
  EXPECT_EQ(probe.waitClose().value_or(0), 1008);
}

TEST(Limits, HeldRepliesOverTheBoundAreDropped) {
  ServerOptions options;
  options.limits.heldReplies = 1;
  LoopbackServer server(options);
  addSink(server.server());
  server->fault(Match::raw("/sink"), Fault::neverAnswer());
  std::thread holder([&] {
    HttpProbe::Options probe;
    probe.timeoutMs = 3000;
    HttpProbe::get(server.url("/sink"), probe);
  });
  ASSERT_TRUE(server.log().waitFor(LogQuery::forPath("/sink"), std::chrono::seconds(5)));
  EXPECT_EQ(HttpProbe::get(server.url("/sink")).code, CURLE_GOT_NOTHING);
  auto failures = server.stopAndTakeFailures();
  holder.join();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("held replies"), std::string::npos);
}

TEST(Limits, QueuedPushesDropTheOldest) {
  ServerOptions options;
  options.limits.queuedPushes = 2;
  LoopbackServer server(options);
  devserver::Server& s = server.server();
  // All pushes are queued on the server thread before the first write can finish.
  server->onSocket("CSQ_Burst", [&s](SocketCall& call) {
    call.bindAccount(5);
    for (int i = 0; i < 10; ++i) s.push(5, "CSN_N", Json::Value(i));
    return SocketReply::ok();
  });
  SocketProbe probe(server.port());
  probe.sendMessage("CSQ_Burst", 1);
  std::vector<std::string> got;
  while (auto message = probe.readJson()) {
    got.push_back((*message)["type"].asString() + ((*message)["data"].isInt() ? (*message)["data"].asString() : ""));
    if ((*message)["type"].asString() == "CSA_Burst") break;
  }
  EXPECT_EQ(got, (std::vector<std::string>{"CSN_N0", "CSN_N8", "CSN_N9", "CSA_Burst"}));
}

TEST(Limits, IdleConnectionsAreClosed) {
  ServerOptions options;
  options.limits.httpIdle = std::chrono::milliseconds(100);
  options.limits.socketIdle = std::chrono::milliseconds(100);
  LoopbackServer server(options);
  SocketProbe socket(server.port());
  ASSERT_TRUE(socket.connected());

  boost::asio::io_context io;
  boost::asio::ip::tcp::socket silent(io);
  silent.connect({boost::asio::ip::make_address("127.0.0.1"), server.port()});
  char byte;
  boost::system::error_code ec;
  boost::asio::read(silent, boost::asio::buffer(&byte, 1), ec);  // returns when the server closes
  EXPECT_EQ(ec, boost::asio::error::eof);
  EXPECT_TRUE(socket.waitEnded());
}
