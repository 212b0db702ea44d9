/*
 * Runs the shared HttpService against a fake HTTP layer and checks what reaches the caller. A test
 * scripts a reply for a method and address, sends an HttpCall and steps frames by hand, because
 * results are delivered during frame steps. The tests also pin down ownership: a sent call keeps
 * its target retained until its callback has run or the app has shut down.
 */
#include "engine/net/HttpService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Stage.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/FrameStepper.h"

using namespace engine;
using testing_support::FakeHttp;
using testing_support::FrameStepper;

namespace {

// The destructor writes through the borrowed pointer, so the bool must outlive the last reference
// to this object.
struct Target : RefCounted {
  explicit Target(bool* gone) : gone(gone) {}
  ~Target() override { *gone = true; }
  bool* gone;
};

class HttpServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { fake = FakeHttp::install(); }

  HttpCall* makeCall(const std::string& url, RefCounted* target, std::vector<std::string>* seen) {
    HttpCall* call = HttpCall::create();
    call->setUrl(url);
    call->setTag(url);
    call->setCallback(target, [seen](HttpService*, const HttpResult& r) {
      seen->push_back(r.call()->tag() + " " + std::to_string(r.code()) + " " + r.bodyText());
    });
    return call;
  }

  FakeHttp* fake = nullptr;
  FrameStepper frames;
};

}  // namespace

TEST_F(HttpServiceTest, CallbacksRunOnlyAsFramesAreStepped) {
  FakeHttp::Reply ok;
  ok.body = "fine";
  fake->script(HttpMethod::Get, "http://h/a", ok);
  std::vector<std::string> seen;
  HttpService::shared().send(makeCall("http://h/a", nullptr, &seen));
  EXPECT_TRUE(seen.empty());
  frames.step();
  EXPECT_EQ(seen, (std::vector<std::string>{"http://h/a 200 fine"}));
  EXPECT_EQ(HttpService::shared().inFlightCount(), 0u);
}

TEST_F(HttpServiceTest, CallAndTargetAreRetainedUntilTheCallbackHasRun) {
  FakeHttp::Reply slow;
  slow.delayFrames = 3;
  fake->script(HttpMethod::Get, "http://h/", slow);
  bool gone = false;
  auto* target = new Target(&gone);
  std::vector<std::string> seen;
  bool targetAliveInCallback = false;
  HttpCall* call = HttpCall::create();
  call->setUrl("http://h/slow");
  call->setCallback(target, [&](HttpService*, const HttpResult& r) {
    targetAliveInCallback = !gone;
    seen.push_back(std::to_string(r.code()));
  });
  HttpService::shared().send(call);
  target->release();  // the sender lets go at once
  frames.stepFrames(3);
  // The test gave up its own reference before the first frame, so the target can be alive here
  // only if the pending call retains it.
  EXPECT_FALSE(gone);
  EXPECT_TRUE(seen.empty());
  frames.stepFrames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"200"}));
  EXPECT_TRUE(targetAliveInCallback);
  EXPECT_TRUE(gone);
}

TEST_F(HttpServiceTest, RequestCarriesMethodBodyHeadersAndTimeouts) {
  HttpService::shared().setTimeouts(3, 4);
  HttpCall* call = HttpCall::create();
  call->setUrl("http://h/post");
  call->setMethod(HttpMethod::Post);
  call->setBody("data={}");
  call->setHeaders({"Accept-Encoding: gzip"});
  HttpService::shared().send(call);
  ASSERT_EQ(fake->requests().size(), 1u);
  const HttpRequestData& r = fake->requests()[0];
  EXPECT_EQ(r.method, HttpMethod::Post);
  EXPECT_EQ(std::string(r.body.begin(), r.body.end()), "data={}");
  EXPECT_EQ(r.headers, (std::vector<std::string>{"Accept-Encoding: gzip"}));
  EXPECT_EQ(r.connectSeconds, 3);
  EXPECT_EQ(r.readSeconds, 4);
}

TEST_F(HttpServiceTest, TransferFailureHasNegativeCodeAndIsNotASuccess) {
  FakeHttp::Reply broken;
  broken.transferFails = true;
  fake->script(HttpMethod::Get, "http://h/", broken);
  // Both variables start at values the final checks reject, so a callback that never ran would
  // fail the test.
  bool succeeded = true;
  int code = 0;
  HttpCall* call = HttpCall::create();
  call->setUrl("http://h/x");
  call->setCallback(nullptr, [&](HttpService*, const HttpResult& r) {
    succeeded = r.succeeded();
    code = r.code();
  });
  HttpService::shared().send(call);
  frames.step();
  EXPECT_FALSE(succeeded);
  EXPECT_LT(code, 0);
}

TEST_F(HttpServiceTest, ShutdownDropsUndeliveredResultsAndLetsGoOfTargets) {
  bool gone = false;
  auto* target = new Target(&gone);
  std::vector<std::string> seen;
  HttpService::shared().send(makeCall("http://h/a", target, &seen));
  target->release();
  // No frame has been stepped since the send, so the result is still undelivered when the shutdown
  // comes.
  App::shared().shutdown();
  frames.stepFrames(2);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(gone);
  EXPECT_EQ(HttpService::shared().inFlightCount(), 0u);
}
