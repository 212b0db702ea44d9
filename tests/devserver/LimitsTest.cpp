/*
 * Drives requests, messages and connections to just under and just over the server's limits and
 * checks the refusal in each protocol's own terms: a status such as 413, 429 or 431 for HTTP, an
 * error reply or a close code for sockets. Tests lower the limit in question before the server is
 * built, so few requests are enough to reach it. Many also read `stopAndTakeFailures` to see
 * whether the refusal counted as a failure. Loop budgets are kept per connection for callers
 * without a session, so those tests reuse one `RawConnection`, while `HttpProbe` opens a new
 * connection for every call.
 */
#include "tests/devserver/HttpProbe.h"
#include "tests/devserver/RawConnection.h"
#include "tests/devserver/SocketProbe.h"
#include "tests/devserver/TestHandlers.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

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
using devserver_test::addEcho;
using devserver_test::addSink;
using devserver_test::deflated;
using devserver_test::HttpProbe;
using devserver_test::RawConnection;
using devserver_test::SocketProbe;
using testing_support::LoopbackServer;

namespace {

using Reply = RawConnection::HttpReply;

// `nested(2)` gives "[[]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// `arrayOf(3)` gives "[0,0,0]"; the comma is left out before the first element.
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
  // The same route answers a request with ordinary headers, so the 431 came from the header's
  // size.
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
  // Ends with an error code when the server closes, which is expected here; what counts is the
  // text read by then.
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
  // The three ways a body can arrive: with its length announced, with curl's Expect header removed
  // by an empty "Expect:", and chunked, where the size is not known until the body has been read.
  for (const Case& c : std::vector<Case>{
           {"with length", {}}, {"without expect", {"Expect:"}}, {"chunked", {"Transfer-Encoding: chunked"}}}) {
    HttpProbe::Options probe;
    probe.headers = c.headers;
    EXPECT_EQ(HttpProbe::post(server.url("/sink"), std::string(4096, 'b'), probe).status, 413) << c.name;
    // Exactly 1024 bytes still pass, so the bound itself is allowed.
    EXPECT_EQ(HttpProbe::post(server.url("/sink"), std::string(1024, 'b'), probe).body, "1024") << c.name;
  }
  // Three cases with two requests each; the refused ones are logged too.
  EXPECT_EQ(server.log().count(LogQuery::forPath("/sink")), 6u);
}

TEST(Limits, BinaryFramesInflateUnderARunningCap) {
  ServerOptions options;
  options.limits.inflatedFrame = 4096;
  struct Case {
    const char* name;
    std::string frame;
    int closeCode;
  };
  // More than 10000 bytes once inflated but far fewer when compressed, so the 4096 cap has to be
  // measured on the output.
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

TEST(Limits, JsonDepthArrayLengthAndNumberRangeAreNamedWhenHit) {
  ServerOptions options;
  options.limits.jsonArrayElements = 100;
  LoopbackServer server(options);
  addEcho(server.server());
  SocketProbe probe(server.port());
  struct Case {
    std::string data;
    std::string refusal;  // empty: echoed
  };
  // The envelope is one level, so the data may nest 31 more.
  std::vector<Case> cases = {{nested(31), ""},   {nested(32), "message nests deeper than 32"},
                             {arrayOf(100), ""}, {arrayOf(101), "message holds an array of more than 100 elements"},
                             {"1e308", ""},      {"1e400", "message holds a number out of range"}};
  // A new id per message, so no two of them are identical.
  std::int64_t id = 1;
  for (const Case& c : cases) {
    probe.sendText("{\"type\":\"CSQ_Echo\",\"id\":" + std::to_string(id) + ",\"data\":" + c.data + "}");
    auto reply = probe.readJson();
    ASSERT_TRUE(reply) << c.data.substr(0, 40);
    // A missing member reads as null and then as "", so one comparison serves both outcomes: an
    // echo has no error text and a refusal has no type.
    EXPECT_EQ((*reply)["error"]["desc"].asString(), c.refusal) << c.data.substr(0, 40);
    EXPECT_EQ((*reply)["type"].asString(), c.refusal.empty() ? "CSA_Echo" : "") << c.data.substr(0, 40);
    ++id;
  }
  // Three of the six cases go over a limit, and all six share one socket, so a refusal does not
  // close it.
  EXPECT_EQ(server.stopAndTakeFailures().size(), 3u);
}

TEST(Limits, IdenticalRequestsInAWindowAreALoop) {
  ServerOptions options;
  options.limits.identicalRequests = 3;
  LoopbackServer server(options);
  addSink(server.server());
  RawConnection client(server.port());
  auto status = [&](const std::string& body) { return client.http("POST", "/sink", body).value_or(Reply()).status; };
  // Three identical requests are within the limit and the fourth is refused; a different body then
  // passes, since identical requests are counted apart from others.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(status("same"), 200u);
  EXPECT_EQ(status("same"), 429u);
  EXPECT_EQ(status("different"), 200u);
  EXPECT_EQ(server.log().loops().size(), 1u);
  auto failures = server.stopAndTakeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("request loop"), std::string::npos);
}

TEST(Limits, ManyRequestsOnOneRouteAreALoop) {
  ServerOptions options;
  options.limits.routeRequests = 5;
  // Without strict mode the loop is still refused with 429 but is not recorded as a failure.
  options.strict = false;
  LoopbackServer server(options);
  addSink(server.server());
  RawConnection client(server.port());
  auto status = [&](const std::string& body) { return client.http("POST", "/sink", body).value_or(Reply()).status; };
  // The bodies differ, so the count of identical requests stays at one and it is the route's own
  // limit of 5 that refuses the sixth.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(status(std::to_string(i)), 200u);
  EXPECT_EQ(status("5"), 429u);
  EXPECT_TRUE(server.stopAndTakeFailures().empty());
}

TEST(Limits, CallersWithoutASessionHaveABudgetPerConnection) {
  ServerOptions options;
  options.limits.identicalRequests = 3;
  LoopbackServer server(options);
  addSink(server.server());
  RawConnection first(server.port());
  RawConnection second(server.port());
  auto status = [](RawConnection& c) { return c.http("POST", "/sink", "same").value_or(Reply()).status; };
  // Six identical requests in total, three per connection. A shared budget of 3 would already
  // refuse the second round's last one.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(status(first), 200u);
    EXPECT_EQ(status(second), 200u);
  }
  EXPECT_EQ(status(first), 429u);
  EXPECT_EQ(server.stopAndTakeFailures().size(), 1u);
  ASSERT_EQ(server.log().loops().size(), 1u);
}

TEST(Limits, LoopRefusalsAreLoggedAsACountPerSecond) {
  ServerOptions options;
  options.limits.identicalRequests = 2;
  options.strict = false;
  LoopbackServer server(options);
  addSink(server.server());
  addEcho(server.server());
  constexpr int kRequests = 40;
  // Capturing starts before the first request and ends after the server has stopped, so that the
  // counts written at the stop are included.
  testing::internal::CaptureStderr();
  RawConnection client(server.port());
  int refused = 0;
  for (int i = 0; i < kRequests; ++i) refused += client.http("POST", "/sink", "same").value_or(Reply()).status == 429;
  SocketProbe socket(server.port());
  // Three identical messages against a limit of 2: the third closes the socket and adds one more
  // refusal to the log.
  for (int i = 0; i < 3; ++i) socket.sendMessage("CSQ_Echo", 0);
  EXPECT_EQ(socket.waitClose().value_or(0), 1008);
  server.stopAndTakeFailures();  // writes what is still counted
  std::string err = testing::internal::GetCapturedStderr();
  // The first two of 40 pass, which leaves 38 refused.
  EXPECT_EQ(refused, kRequests - 2);
  // Every refusal is in a line of its own or in a count, and the lines are far fewer than the refusals.
  int lines = 0;
  int counted = 0;
  std::size_t at = 0;
  while ((at = err.find("request loop: ", at)) != std::string::npos) {
    // 14 is the length of "request loop: ", so `at` now points to the number or the request's
    // description.
    at += 14;
    ++lines;
    std::size_t more = err.find(" more in the last second", at);
    std::size_t end = err.find('\n', at);
    // A line without a count gives npos or a match on a later line, both past `end`, and stands
    // for one refusal. A line such as "37 more in the last second" adds 37.
    if (more < end) {
      counted += std::stoi(err.substr(at, more - at));
    } else {
      ++counted;
    }
  }
  // 38 HTTP refusals and one from the socket make 39, however they were split between single lines
  // and counts.
  EXPECT_EQ(counted, refused + 1) << err;  // and the socket's
  // A loose bound, as the number of lines depends on how many seconds the run takes.
  EXPECT_LT(lines, 10) << err;
  EXPECT_NE(err.find("request loop: POST /sink from 127.0.0.1:" + std::to_string(client.localPort()) + " answered 429"),
            std::string::npos)
      << err;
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
  // Takes the one held slot from a second thread, because its request blocks until the server
  // stops or 3 seconds pass.
  std::thread holder([&] {
    HttpProbe::Options probe;
    probe.timeoutMs = 3000;
    HttpProbe::get(server.url("/sink"), probe);
  });
  // The second request must not start until the first is logged, or it could take the slot itself.
  ASSERT_TRUE(server.log().waitFor(LogQuery::forPath("/sink"), std::chrono::seconds(5)));
  EXPECT_EQ(HttpProbe::get(server.url("/sink")).code, CURLE_GOT_NOTHING);
  auto failures = server.stopAndTakeFailures();
  // Joined before the ASSERT below, which returns on failure: destroying a thread that is still
  // joinable ends the program.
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
    // The account must be bound before the pushes, which are addressed to account 5 and not to
    // this socket.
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
  // Push 0 is already being written, and of the other nine the queue of two keeps the newest, so 1
  // to 7 are dropped. The reply still arrives and comes last.
  EXPECT_EQ(got, (std::vector<std::string>{"CSN_N0", "CSN_N8", "CSN_N9", "CSA_Burst"}));
}

TEST(Limits, IdleConnectionsAreClosed) {
  ServerOptions options;
  // Lowered together with the idle times, so that a client that never sends a request is also cut
  // off after 100 ms.
  options.limits.requestTime = std::chrono::milliseconds(100);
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
  // An end of file means that the server closed the connection in order, without a reset.
  EXPECT_EQ(ec, boost::asio::error::eof);
  EXPECT_TRUE(socket.waitEnded());
}
