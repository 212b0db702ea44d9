/*
 * Runs HttpService against a real server on the loopback address and checks what callers get back:
 * status, headers, body, and a negative code when no usable answer arrives. Tests set up routes
 * and faults on the server, send a call, then step frames until its callback has filled in an
 * Outcome. The service is shared between tests, while each test has its own server and frame
 * stepper. Further tests cover reused handles, parallel calls, the body cap and what reaches the
 * log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainQueue.h"
#include "engine/net/HttpService.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Ports.h"

using namespace engine;
using devserver::Fault;
using devserver::Match;
using devserver::RawCall;
using devserver::Reply;
using testing_support::FrameStepper;
using testing_support::LogCapture;
using testing_support::LoopbackServer;

namespace {

struct Outcome {
  bool done = false;
  bool succeeded = false;
  int code = 0;
  std::string body;
  std::vector<std::string> headers;

  // Compares the whole "Name: value" line exactly, including letter case and spacing.
  bool hasHeader(const std::string& line) const {
    return std::find(headers.begin(), headers.end(), line) != headers.end();
  }
};

class HttpLoopbackTest : public ::testing::Test {
 protected:
  // Sends one call; its outcome fills in when the callback runs.
  Outcome* send(HttpMethod method, const std::string& url, std::vector<std::string> headers = {},
                const std::string& body = {}) {
    _outcomes.emplace_back(std::make_unique<Outcome>());
    Outcome* out = _outcomes.back().get();
    HttpCall* call = HttpCall::create();
    call->setUrl(url);
    call->setMethod(method);
    call->setHeaders(std::move(headers));
    call->setBody(body);
    // The callback copies everything it needs out of the result, since the outcome is read long
    // after it returns.
    call->setCallback(nullptr, [out](HttpService*, const HttpResult& r) {
      out->done = true;
      out->succeeded = r.succeeded();
      out->code = r.code();
      out->body = r.bodyText();
      out->headers = r.headers();
    });
    HttpService::shared().send(call);
    return out;
  }

  // Sends and then steps frames until the callback has run or the wait gives up; in the latter
  // case the copy returned still has done false and code 0.
  Outcome fetch(HttpMethod method, const std::string& url, std::vector<std::string> headers = {},
                const std::string& body = {}) {
    Outcome* out = send(method, url, std::move(headers), body);
    frames.stepUntilReal([out] { return out->done; }, 30);
    return *out;
  }

  FrameStepper frames;
  LoopbackServer server;

 private:
  // Each outcome has its own allocation, so the pointers held by callbacks and tests stay valid
  // when the vector grows.
  std::vector<std::unique_ptr<Outcome>> _outcomes;
};

}  // namespace

TEST_F(HttpLoopbackTest, GetDeliversStatusBodyAndHeaders) {
  server->onRoute("GET", "/hello", [](const RawCall&) { return Reply::text("hi there"); });
  Outcome out = fetch(HttpMethod::Get, server.url("/hello"));
  EXPECT_TRUE(out.succeeded);
  EXPECT_EQ(out.code, 200);
  EXPECT_EQ(out.body, "hi there");
  EXPECT_TRUE(out.hasHeader("Content-Type: text/plain; charset=utf-8"));
}

TEST_F(HttpLoopbackTest, GzipBodyIsDecodedWhenTheCallAskedForIt) {
  const std::string json = "{\"errorCode\":{\"code\":0,\"desc\":\"\"},\"rows\":\"" + std::string(2000, 'x') + "\"}";
  server->onRoute("POST", "/zone/NoticeServlet",
                  [json](const RawCall&) { return Reply::text(json, "application/json"); });
  Outcome out = fetch(HttpMethod::Post, server.url("/zone/NoticeServlet"), {"Accept-Encoding: gzip"}, "data={}");
  EXPECT_TRUE(out.succeeded);
  // The header is still delivered after decoding, which proves that the body really travelled
  // compressed.
  EXPECT_TRUE(out.hasHeader("Content-Encoding: gzip"));
  EXPECT_EQ(out.body, json);
}

TEST_F(HttpLoopbackTest, StatusesOtherThan2xxAreNotSuccesses) {
  server->onRoute("GET", "/missing", [](const RawCall&) { return Reply::text("no such thing", "text/plain", 404); });
  server->onRoute("GET", "/broken", [](const RawCall&) { return Reply::text("unused"); });
  // The fault answers in place of the route, so the "unused" text must not appear in the result.
  server->fault(Match::raw("/broken"), Fault::http500());
  server->onRoute("GET", "/moved", [](const RawCall&) {
    Reply r = Reply::text("", "text/plain", 302);
    r.headers.emplace_back("Location", "/hello");
    return r;
  });
  const struct {
    const char* path;
    int code;
    const char* body;
  } cases[] = {
      {"/missing", 404, "no such thing"},
      {"/broken", 500, "{\"errorCode\":{\"code\":500,\"desc\":\"internal\"}}"},
      {"/moved", 302, ""},  // redirects are not followed
  };
  for (const auto& c : cases) {
    Outcome out = fetch(HttpMethod::Get, server.url(c.path));
    EXPECT_FALSE(out.succeeded) << c.path;
    EXPECT_EQ(out.code, c.code) << c.path;
    EXPECT_EQ(out.body, c.body) << c.path;
  }
}

TEST_F(HttpLoopbackTest, RefusedConnectionGivesANegativeCode) {
  // Nothing listens on the port, so there is no HTTP status to report and the code is negative
  // instead.
  Outcome out =
      fetch(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/x");
  EXPECT_FALSE(out.succeeded);
  EXPECT_LT(out.code, 0);
}

TEST_F(HttpLoopbackTest, SchemesOtherThanHttpAreRefused) {
  // Uses the port of the live server, so the failure comes from the scheme and not from a missing
  // listener.
  Outcome out = fetch(HttpMethod::Get, "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x");
  EXPECT_FALSE(out.succeeded);
  EXPECT_LT(out.code, 0);
}

TEST_F(HttpLoopbackTest, ReplyThatNeverComesTimesOutWithANegativeCode) {
  server->onRoute("GET", "/hold", [](const RawCall&) { return Reply::text("late"); });
  server->fault(Match::raw("/hold"), Fault::neverAnswer());
  // Short timeouts let the call fail by itself while fetch is still waiting for it.
  HttpService::shared().setTimeouts(1, 1);
  Outcome out = fetch(HttpMethod::Get, server.url("/hold"));
  EXPECT_FALSE(out.succeeded);
  EXPECT_LT(out.code, 0);
}

TEST_F(HttpLoopbackTest, CompletionArrivesOnlyAsFramesAreStepped) {
  server->onRoute("GET", "/hello", [](const RawCall&) { return Reply::text("hi"); });
  Outcome* out = send(HttpMethod::Get, server.url("/hello"));
  // Wait in real time, without stepping, until the worker has handed the result over.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The deadline keeps a lost result from hanging the test; the assertion below then fails
  // instead.
  while (MainQueue::pendingCount() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_GT(MainQueue::pendingCount(), 0u);
  // The result is already queued, but the callback waits for the main thread to step a frame.
  EXPECT_FALSE(out->done);
  frames.step();
  EXPECT_TRUE(out->done);
  EXPECT_EQ(out->body, "hi");
}

TEST_F(HttpLoopbackTest, PostWithoutContentTypeGoesAsAForm) {
  server->onRoute("POST", "/form", [](const RawCall& call) {
    return Reply::text(call.header("content-type").value_or("none") + "|" + call.body());
  });
  Outcome out = fetch(HttpMethod::Post, server.url("/form"), {}, "data={\"type\":2}");
  EXPECT_EQ(out.body, "application/x-www-form-urlencoded|data={\"type\":2}");
}

// Handles are kept from one call to the next without being reset: each call in turn (on the one kept handle)
// must go out as only it asks.
TEST_F(HttpLoopbackTest, AKeptHandleCarriesNothingOfItsLastCallIntoTheNext) {
  // Sends back what the server heard as method, trace, accepted encoding, content type and body,
  // with "-" for an absent header.
  auto echo = [](const RawCall& call) {
    return Reply::text(call.method() + "|" + call.header("x-trace").value_or("-") + "|" +
                       call.header("accept-encoding").value_or("-") + "|" + call.header("content-type").value_or("-") +
                       "|" + call.body());
  };
  for (const char* method : {"GET", "POST", "PUT", "DELETE"}) server->onRoute(method, "/echo", echo);
  struct Step {
    HttpMethod method;
    std::vector<std::string> headers;
    std::string body;
    // The echo expected for this step.
    std::string heard;
  };
  // The order matters: the first POST sets a custom header, an encoding and a body, so anything
  // left over would show in the bare GET after it. The later steps switch methods and bodies in
  // the same way. They also show that a DELETE gets the form content type only when it has a body,
  // while a POST gets it even when empty.
  const std::vector<Step> steps = {
      {HttpMethod::Post,
       {"X-Trace: one", "Accept-Encoding: gzip"},
       "data={}",
       "POST|one|gzip|application/x-www-form-urlencoded|data={}"},
      {HttpMethod::Get, {}, "", "GET|-|-|-|"},
      {HttpMethod::Put, {"Content-Type: text/plain"}, "put body", "PUT|-|-|text/plain|put body"},
      {HttpMethod::Delete, {}, "", "DELETE|-|-|-|"},
      {HttpMethod::Delete, {}, "gone=1", "DELETE|-|-|application/x-www-form-urlencoded|gone=1"},
      {HttpMethod::Post, {}, "", "POST|-|-|application/x-www-form-urlencoded|"},
      {HttpMethod::Get, {"Accept-Encoding: gzip"}, "", "GET|-|gzip|-|"},
  };
  // Each call finishes before the next one is sent, so the kept handle is free to be used again.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.heard);
    Outcome out = fetch(step.method, server.url("/echo"), step.headers, step.body);
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(out.body, step.heard);
  }
}

TEST_F(HttpLoopbackTest, CallsSentTogetherFinishInTheOrderTheirAnswersCome) {
  server->onRoute("GET", "/slow", [](const RawCall&) { return Reply::text("slow"); });
  // Echoing the target, with its n, gives each quick call a different body, which the list below
  // needs to tell them apart.
  server->onRoute("GET", "/quick", [](const RawCall& call) { return Reply::text(call.target()); });
  // The slow call is sent first but answered last, so it would hold up the others if calls ran one
  // after another.
  server->fault(Match::raw("/slow"), Fault::delay(300));
  Outcome* slow = send(HttpMethod::Get, server.url("/slow"));
  std::vector<Outcome*> all;
  for (int i = 0; i < 4; ++i) all.push_back(send(HttpMethod::Get, server.url("/quick?n=" + std::to_string(i))));
  all.push_back(slow);
  std::vector<std::string> order;
  frames.stepUntilReal(
      [&] {
        // This runs again after each wait step, so a body already listed is skipped and each call
        // is counted once.
        for (Outcome* out : all)
          if (out->done && std::find(order.begin(), order.end(), out->body) == order.end()) order.push_back(out->body);
        return order.size() == all.size();
      },
      30);
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order.back(), "slow");
  for (Outcome* out : all) EXPECT_TRUE(out->succeeded) << out->body;
}

TEST_F(HttpLoopbackTest, BodyOverTheCapFailsTheTransfer) {
  // The body is 33 MiB, which is over the cap. The call then fails with a negative code and an
  // empty body, not with the part received so far.
  server->onRoute("GET", "/huge", [](const RawCall&) {
    return Reply::bytes(std::string(33u * 1024 * 1024, 'z'), "application/octet-stream");
  });
  Outcome out = fetch(HttpMethod::Get, server.url("/huge"));
  EXPECT_FALSE(out.succeeded);
  EXPECT_LT(out.code, 0);
  EXPECT_TRUE(out.body.empty());
}

TEST_F(HttpLoopbackTest, SessionIdsInAddressesAreNotLogged) {
  LogCapture logs;
  server->onRoute("GET", "/zone/CheckLoginServlet", [](const RawCall&) { return Reply::text("x", "text/plain", 500); });
  fetch(HttpMethod::Get, server.url("/zone/CheckLoginServlet?gsessionId=S3CR3T77"));
  // The path must be in the log, otherwise the absence of the session id below would prove
  // nothing.
  EXPECT_TRUE(logs.containsText("CheckLoginServlet"));
  EXPECT_FALSE(logs.containsText("S3CR3T77"));
}
