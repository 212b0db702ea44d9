/*
 * Sends HTTP tasks through the shared worker thread to a server on the same machine and checks
 * what comes back on the main thread. A request is wrapped in a task and queued; the worker
 * performs it, and the completion runs while the test steps its frames, so a test that stopped
 * stepping would wait for nothing. The cases cover methods and bodies, status handling, gzip, the
 * size cap, queue order and transfers that break off. Here a response succeeds just when the
 * transfer is complete and the status is 200.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/MainQueue.h"
#include "engine/services/Codec.h"
#include "libs/tolvask/common/support/HttpTask.h"
#include "libs/tolvask/common/support/TaskThread.h"
#include "libs/tolvask/common/support/TaskThreadTimer.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/LoopbackServer.h"

using devserver::RawCall;
using devserver::Reply;
using testing_support::LoopbackServer;
using tolvask::HttpRequest;
using tolvask::HttpResponse;
using tolvask::HttpTask;

namespace {

// Runs one request through the worker and hands back what the main thread received.
struct Delivered {
  // Set by the completion and polled by the waiting test; the other two fields have meaning only
  // once it is true.
  bool done = false;
  bool onMainThread = false;
  HttpResponse response;
};

// The completion keeps the pointer and writes through it later, so the target has to stay alive
// until done is set.
void send(HttpRequest* request, Delivered* into) {
  request->setMainCompletion([into](HttpRequest*, HttpResponse* r) {
    into->done = true;
    into->onMainThread = engine::MainQueue::isMainThread();
    // Copied whole, so that the test can look at the response after the completion has returned.
    into->response = *r;
  });
  tolvask::TaskThread::share()->queue()->addTask(HttpTask::create(request));
}

HttpRequest* request(int method, const std::string& address, const std::string& body = "") {
  auto* r = new HttpRequest();
  r->setMethod(method);
  r->setAddress(address);
  r->setBody(body);
  return r;
}

struct LoopbackTask : ::testing::Test {
  testing_support::FrameStepper frames;
  LoopbackServer server;
  void SetUp() override {
    frames.step();
    tolvask::TaskThreadTimer::init();
  }
  Delivered run(HttpRequest* r) {
    Delivered d;
    send(r, &d);
    // Steps frames until the completion has run, which also keeps the local d in place while the
    // callback writes to it.
    EXPECT_TRUE(frames.stepUntilReal([&] { return d.done; }));
    return d;
  }
};

}  // namespace

TEST_F(LoopbackTask, MethodsAndBodiesReachTheServerAndTheReplyTheMainThread) {
  server->onRoute("POST", "/echo", [](const RawCall& c) { return Reply::text("POST " + c.body()); });
  server->onRoute("PUT", "/echo", [](const RawCall& c) { return Reply::text("PUT " + c.body()); });
  server->onRoute("DELETE", "/echo", [](const RawCall& c) { return Reply::text("DELETE " + c.body()); });
  server->onRoute("GET", "/echo", [](const RawCall& c) { return Reply::text("GET " + c.body()); });
  // The echo puts the method before the body it received, so "GET " and "DELETE " with nothing
  // after the space show that no body arrived.
  const std::pair<int, const char*> cases[] = {{HttpRequest::Get, "GET "},
                                               {HttpRequest::Post, "POST data={\"a\":1}"},
                                               {HttpRequest::Put, "PUT data={\"a\":1}"},
                                               {HttpRequest::Delete, "DELETE "}};
  for (const auto& c : cases) {
    bool sendsBody = c.first == HttpRequest::Post || c.first == HttpRequest::Put;
    Delivered d = run(request(c.first, server.url("/echo"), sendsBody ? "data={\"a\":1}" : ""));
    EXPECT_TRUE(d.onMainThread);
    EXPECT_TRUE(d.response.succeeded) << c.second;
    EXPECT_EQ(d.response.status, 200);
    EXPECT_EQ(d.response.body, c.second);
    EXPECT_NE(d.response.headers.find("HTTP/1.1 200"), std::string::npos);
  }
}

// Success is narrower than the usual 2xx range: 201 counts as failed just like 404. Status and
// body are still handed over, so a caller can tell a server's refusal from a broken transfer.
TEST_F(LoopbackTask, StatusOtherThan200FailsButKeepsTheBody) {
  server->onRoute("GET", "/missing", [](const RawCall&) { return Reply::text("not here", "text/plain", 404); });
  server->onRoute("GET", "/moved", [](const RawCall&) { return Reply::text("created", "text/plain", 201); });
  Delivered d = run(request(HttpRequest::Get, server.url("/missing")));
  EXPECT_FALSE(d.response.succeeded);
  EXPECT_EQ(d.response.status, 404);
  EXPECT_EQ(d.response.body, "not here");
  Delivered created = run(request(HttpRequest::Get, server.url("/moved")));
  EXPECT_FALSE(created.response.succeeded);
  EXPECT_EQ(created.response.status, 201);
}

TEST_F(LoopbackTask, GzipBodyIsDecodedWhenTheRequestAsksForIt) {
  std::string text(5000, 'z');
  server->onRoute("GET", "/big", [text](const RawCall&) { return Reply::text(text); });
  HttpRequest* r = request(HttpRequest::Get, server.url("/big"));
  r->addHeader("Accept-Encoding: gzip");
  Delivered d = run(r);
  EXPECT_TRUE(d.response.succeeded);
  // The headers still name gzip although the body is already unpacked to its 5000 characters, so a
  // caller must not decode it a second time.
  EXPECT_NE(d.response.headers.find("gzip"), std::string::npos);
  EXPECT_EQ(d.response.body, text);
}

TEST_F(LoopbackTask, ReplyPastTheSizeCapFails) {
  server->onRoute("GET", "/huge", [](const RawCall&) { return Reply::text(std::string(200000, 'h')); });
  HttpRequest* r = request(HttpRequest::Get, server.url("/huge"));
  // The reply of 200000 bytes is far above this cap. The transfer has to fail with the cap named
  // in its error, and no more than 1000 bytes may be kept.
  r->setMaxBodySize(1000);
  Delivered d = run(r);
  EXPECT_FALSE(d.response.succeeded);
  EXPECT_NE(d.response.errorText.find("cap"), std::string::npos);
  EXPECT_LE(d.response.body.size(), 1000u);
}

TEST_F(LoopbackTask, QueuedRequestsCompleteInQueueOrder) {
  server->onRoute("GET", "/n/*", [](const RawCall& c) { return Reply::text(c.path()); });
  std::vector<std::string> order;
  bool done[3] = {};
  for (int i = 0; i < 3; ++i) {
    HttpRequest* r = request(HttpRequest::Get, server.url("/n/" + std::to_string(i)));
    // The index is captured by value because i moves on before the completion runs; order and done
    // are captured by reference and live until the wait below is over.
    r->setMainCompletion([&, i](HttpRequest*, HttpResponse* resp) {
      order.push_back(resp->body);
      done[i] = true;
    });
    tolvask::TaskThread::share()->queue()->addTask(HttpTask::create(r));
  }
  // Waits for all three flags and not for the first, since the requests were queued together and
  // the order is known only when the last one is in.
  ASSERT_TRUE(frames.stepUntilReal([&] { return done[0] && done[1] && done[2]; }));
  EXPECT_EQ(order, (std::vector<std::string>{"/n/0", "/n/1", "/n/2"}));
}

// Both stall after a 200 status line: the response line of the log says the failure, never that status.
TEST_F(LoopbackTask, FailedTransferAfterA200IsLoggedAsTheFailure) {
  engine::codec::Bytes gzip = engine::codec::deflate(std::string(3000, 'g'), engine::codec::Format::Gzip);
  // The first 10 bytes are the fixed gzip header, so the stream is accepted as gzip; the 100 bytes
  // of 0x7f after it are not valid compressed data, and decoding fails after the 200 has been
  // received.
  std::string corrupt = std::string(gzip.begin(), gzip.begin() + 10) + std::string(100, '\x7f');
  struct Case {
    const char* name;
    std::string reply;
    // True keeps the connection open after the reply is written. The stalled case promises 100
    // bytes and sends the 11 of "first bytes", so the time-out ends it and not a closed
    // connection.
    bool holds;
  };
  const Case cases[] = {
      {"stalled body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nfirst bytes", true},
      {"bad gzip",
       "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(corrupt.size()) + "\r\n\r\n" +
           corrupt,
       false},
  };
  for (const Case& c : cases) {
    // Created anew for each case, so a line logged by the first cannot satisfy or spoil the checks
    // of the second.
    testing_support::LogCapture log;
    testing_support::LoopbackPeer peer([&c](testing_support::LoopbackPeer::Connection& conn) {
      if (conn.readUntil("\r\n\r\n").empty() || !conn.write(c.reply)) return;
      if (c.holds) conn.hold();
    });
    HttpRequest* r = request(HttpRequest::Get, peer.url("/stall"));
    r->addHeader("Accept-Encoding: gzip");
    // Short, because the stalled case lasts until this runs out.
    r->setTimeout(1);
    Delivered d = run(r);
    EXPECT_FALSE(d.response.succeeded) << c.name;
    EXPECT_FALSE(d.response.errorText.empty()) << c.name;
    // Ties the log to the response: the logged reason must be the very text handed to the
    // completion, so the two cannot drift apart.
    EXPECT_TRUE(log.containsText("===> response: failed[" + d.response.errorText + "]")) << c.name;
    EXPECT_FALSE(log.containsText("code[200]")) << c.name;
  }
}
