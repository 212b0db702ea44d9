/*
 * Checks what stopping the server does to held replies, open sockets, later connections and
 * recorded failures. Where a reply is held, the case waits for the request to show in the log
 * before it stops the server, so the stop meets work in progress. The held faults are set to 60
 * seconds, longer than the clients wait, so a connection that ends in time was ended by the stop.
 */
#include "tests/devserver/HttpProbe.h"
#include "tests/devserver/SocketProbe.h"
#include "tests/devserver/TestHandlers.h"
#include "tests/support/LoopbackServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using devserver::Fault;
using devserver::LogQuery;
using devserver::Match;
using devserver::RawCall;
using devserver::Reply;
using devserver::Server;
using devserver::SocketCall;
using devserver::SocketReply;
using devserver_test::HttpProbe;
using devserver_test::HttpResult;
using devserver_test::SocketProbe;
using devserver_test::addSink;
using testing_support::LoopbackServer;

TEST(Stop, ReleasesHeldRepliesAndClosesTheirConnections) {
  for (const Fault& fault : {Fault::neverAnswer(), Fault::delay(60000), Fault::trickle(1, 60000)}) {
    SCOPED_TRACE(fault.name());
    LoopbackServer server;
    addSink(server.server());
    server->fault(Match::raw("/sink"), fault);
    HttpResult result;
    std::thread client([&] {
      HttpProbe::Options probe;
      // Half of the fault's 60 seconds: if the stop left the connection open, the client would
      // give up with CURLE_OPERATION_TIMEDOUT, which the last check tells apart from a connection
      // the server ended.
      probe.timeoutMs = 30000;
      result = HttpProbe::get(server.url("/sink"), probe);
    });
    ASSERT_TRUE(server.log().waitFor(LogQuery::forPath("/sink"), std::chrono::seconds(5)));
    EXPECT_TRUE(server.stopAndTakeFailures().empty());
    // The client thread writes result, so it has to be joined before result is read here.
    client.join();
    EXPECT_NE(result.code, CURLE_OK);
    EXPECT_NE(result.code, CURLE_OPERATION_TIMEDOUT);
  }
}

TEST(Stop, ClosesSocketsWith1001AndCancelsDelayedReplies) {
  LoopbackServer server;
  server->onSocket("CSQ_Echo", [](SocketCall&) { return SocketReply::ok(); });
  server->fault(Match::socket("CSQ_Echo"), Fault::delay(60000));
  SocketProbe probe(server.port());
  probe.sendMessage("CSQ_Echo", 1);
  ASSERT_TRUE(server.log().waitFor(LogQuery::forSocket("CSQ_Echo"), std::chrono::seconds(5)));
  server.stop();
  // A time-out or a close without a frame gives no value; value_or turns that into 0, so the
  // comparison fails instead of reading an empty optional.
  EXPECT_EQ(probe.waitClose().value_or(0), 1001);
  // With no time to wait, this looks at what is queued already: the delayed reply must not have
  // been sent on the way out.
  EXPECT_FALSE(probe.read(std::chrono::milliseconds(0)));
}

TEST(Stop, ClosesASocketInTheMiddleOfASlowReply) {
  LoopbackServer server;
  server->onSocket("CSQ_Echo", [](SocketCall&) { return SocketReply::ok(); });
  server->fault(Match::socket("CSQ_Echo"), Fault::trickle(1, 60000));
  SocketProbe probe(server.port());
  probe.sendMessage("CSQ_Echo", 1);
  ASSERT_TRUE(server.log().waitFor(LogQuery::forSocket("CSQ_Echo"), std::chrono::seconds(5)));
  EXPECT_TRUE(server.stopAndTakeFailures().empty());
  // A close frame mid-message: the polite close, not the forced one.
  EXPECT_EQ(probe.waitClose().value_or(0), 1001);
  // A reply that was cut off part way must not turn up as a finished frame.
  EXPECT_FALSE(probe.read(std::chrono::milliseconds(0)));
}

TEST(Stop, EndsAPeerThatNeverReadsItsClose) {
  LoopbackServer server;
  addSink(server.server());
  // A raw connection that sends half a request and then nothing.
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket silent(io);
  silent.connect({boost::asio::ip::make_address("127.0.0.1"), server.port()});
  // The blank line that ends the headers is missing, so the request stays incomplete and no
  // handler can answer it.
  std::string partial = "GET /sink HTTP/1.1\r\nHost: x\r\n";
  boost::asio::write(silent, boost::asio::buffer(partial));
  // The socket stays open until the end of the test, so the stop has to finish without any help
  // from the peer.
  EXPECT_TRUE(server.stopAndTakeFailures().empty());
}

TEST(Stop, RefusesConnectionsAfterwards) {
  LoopbackServer server;
  addSink(server.server());
  std::string url = server.url("/sink");
  // Shows that the address answered before the stop, so the refusal below is due to the stop.
  ASSERT_EQ(HttpProbe::get(url).status, 200);
  server.stop();
  EXPECT_EQ(HttpProbe::get(url).code, CURLE_COULDNT_CONNECT);
}

TEST(Stop, IsIdempotentAndHandsFailuresOverOnce) {
  Server server;
  EXPECT_TRUE(server.stop().empty());  // before start
  server.start();
  // No route is registered for this path, so the request counts as one failure: the first stop
  // returns it and the second returns an empty list.
  HttpProbe::get(server.baseUrl() + "/unknown");
  EXPECT_EQ(server.stop().size(), 1u);
  EXPECT_TRUE(server.stop().empty());
  EXPECT_FALSE(server.running());
}

TEST(Stop, DestructorStopsARunningServer) {
  std::string url;
  {
    // The inner block ends the server's life without a call to stop; url is declared outside so
    // that it can be tried afterwards.
    Server server;
    addSink(server);
    server.start();
    url = server.baseUrl() + "/sink";
    ASSERT_EQ(HttpProbe::get(url).status, 200);
  }
  EXPECT_EQ(HttpProbe::get(url).code, CURLE_COULDNT_CONNECT);
}

TEST(Stop, RegistrationWorksBeforeStartAndWhileRunning) {
  Server server;
  addSink(server);
  server.start();
  server.onRoute("GET", "/late", [](const RawCall&) { return Reply::text("late"); });
  EXPECT_EQ(HttpProbe::get(server.baseUrl() + "/sink").body, "ok");
  EXPECT_EQ(HttpProbe::get(server.baseUrl() + "/late").body, "late");
  EXPECT_TRUE(server.stop().empty());
}

TEST(Stop, ListensOnLoopbackOnlyAndOnTheAskedPort) {
  Server first;
  first.start();
  EXPECT_NE(first.port(), 0);
  EXPECT_EQ(first.baseUrl(), "http://127.0.0.1:" + std::to_string(first.port()));
  devserver::ServerOptions options;
  // The first server still holds this port, so it must not be stopped before the second one has
  // tried to start.
  options.port = first.port();
  Server second(options);
  EXPECT_THROW(second.start(), std::runtime_error);  // taken
  first.stop();
}
