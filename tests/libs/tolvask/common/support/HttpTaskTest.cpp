/*
 * Drives HTTP tasks by hand, without a queue or worker thread, and checks completion order,
 * failure reporting, log dumps and header lookup. Requests go to a loopback port with no listener,
 * or to an address that cannot be fetched, so no server is needed and every transfer ends in
 * failure. A task is run first as the worker and then as the main thread, and its response is
 * copied out before the task is finished.
 */
#include "libs/tolvask/common/support/HttpTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/Ports.h"

using tolvask::HttpRequest;
using tolvask::HttpResponse;
using tolvask::HttpTask;

namespace {

// The two callbacks append to a list owned by the test, so that list must outlive the target.
struct Target : engine::RefCounted {
  std::vector<std::string>* calls;
  explicit Target(std::vector<std::string>* c) : calls(c) {}
  void onMain(HttpRequest*, HttpResponse*) { calls->push_back("main target"); }
  void onWorker(HttpRequest*, HttpResponse*) { calls->push_back("worker target"); }
};

// Nothing listens on the port, so a connection attempt ends in an error while the address itself
// is still well formed.
std::string closedAddress(const std::string& path = "/") {
  return "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + path;
}

// Runs both sides of a task by hand and hands back a copy of its response.
HttpResponse perform(HttpRequest* request) {
  // The order matters: run(true) is the worker side that produces the response, and run(false)
  // hands it to the main completions. The copy is made before finish(), because the task may be
  // gone afterwards. Everything happens on the calling thread before this returns, so completions
  // may capture a test's locals by reference.
  HttpTask* task = HttpTask::create(request);
  task->run(true);
  task->run(false);
  HttpResponse copy = *task->response();
  task->finish();
  return copy;
}

}  // namespace

TEST(HttpTask, CompletionsRunTargetFirstThenFunctionOnEachSide) {
  std::vector<std::string> calls;
  engine::Retained<Target> target(new Target(&calls));
  // Gives up the reference from creation, which leaves the Retained handle to keep the target
  // alive.
  target->release();
  auto* request = new HttpRequest();
  request->setMethod(HttpRequest::Get);
  request->setAddress(closedAddress());
  // Setting a function afterwards adds to the target rather than replacing it, and both are
  // expected to run. The main pair is registered before the worker pair, yet the worker pair must
  // come first in the result, so the order follows the side being run and not the registration.
  request->setMainCompletion(target.get(), static_cast<tolvask::HttpSelector>(&Target::onMain));
  request->setMainCompletion([&](HttpRequest*, HttpResponse*) { calls.push_back("main function"); });
  request->setWorkerCompletion(target.get(), static_cast<tolvask::HttpSelector>(&Target::onWorker));
  request->setWorkerCompletion([&](HttpRequest*, HttpResponse*) { calls.push_back("worker function"); });
  perform(request);
  EXPECT_EQ(calls, (std::vector<std::string>{"worker target", "worker function", "main target", "main function"}));
}

// A failed request still reaches its main completion with a non-null response. Failure is told by
// succeeded being false, status 0, an empty body and a non-empty errorText, whether no transfer
// was tried or the connection was refused.
TEST(HttpTask, FailuresAreReportedOnlyThroughTheResponse) {
  struct Case {
    const char* name;
    int method;
    std::string address;
  };
  const Case cases[] = {
      {"unknown method, no transfer", HttpRequest::Unknown, closedAddress()},
      {"nothing listening", HttpRequest::Get, closedAddress()},
      {"a scheme other than http or https", HttpRequest::Get, "file:///etc/hostname"},
      {"not an address", HttpRequest::Post, "::"},
  };
  for (const auto& c : cases) {
    auto* request = new HttpRequest();
    request->setMethod(c.method);
    request->setAddress(c.address);
    bool called = false;
    request->setMainCompletion([&](HttpRequest*, HttpResponse* r) { called = r != nullptr; });
    HttpResponse r = perform(request);
    EXPECT_TRUE(called) << c.name;
    EXPECT_FALSE(r.succeeded) << c.name;
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_TRUE(r.body.empty()) << c.name;
    EXPECT_FALSE(r.errorText.empty()) << c.name;
  }
}

// Secrets are planted in the query string, a header and two body members. The neighbouring game_id
// and Accept-Encoding must survive, so hiding is per value and does not drop the whole line or
// body.
TEST(HttpTask, DumpsNeverCarrySecrets) {
  testing_support::LogCapture log;
  auto* request = new HttpRequest();
  request->setMethod(HttpRequest::Post);
  request->setAddress(closedAddress("/json?gsessionId=s3ss10n&x=1"));
  request->addHeader("Cookie: sid=c00kie");
  request->addHeader("Accept-Encoding: gzip");
  request->setBody(R"({"type":"CSQ_PlatUserLogin","data":{"password":"hunter2","token":"t0ken","game_id":1001}})");
  perform(request);
  // These positive checks come first because an empty log would satisfy the absence checks below
  // just as well.
  EXPECT_TRUE(log.containsText("===> request:"));
  EXPECT_TRUE(log.containsText("===> response:"));
  EXPECT_TRUE(log.containsText("\"game_id\":1001"));
  EXPECT_TRUE(log.containsText("Accept-Encoding: gzip"));
  for (const char* secret : {"s3ss10n", "c00kie", "hunter2", "t0ken"}) EXPECT_FALSE(log.containsText(secret)) << secret;
}

TEST(HttpTask, CreateWithoutARequestGivesNothing) { EXPECT_EQ(HttpTask::create(nullptr), nullptr); }

// In the second case the name matches despite its case, the tab and spaces before the value are
// stripped, and the later br header is ignored, giving "deflate, gzip". The third shows that a
// longer name with the same beginning does not match. A header with no value gives the same empty
// string as no header.
TEST(HttpRequest, AcceptEncodingIsTheFirstSuchHeaderAnyCase) {
  struct Case {
    std::vector<std::string> headers;
    const char* expected;
  };
  const Case cases[] = {
      {{"Accept-Encoding: gzip"}, "gzip"},
      {{"X-A: 1", "accept-ENCODING:\t  deflate, gzip", "Accept-Encoding: br"}, "deflate, gzip"},
      {{"Accept-Encodings: gzip", "Content-Type: text/plain"}, ""},
      {{"Accept-Encoding:"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    HttpRequest r;
    r.setHeaders(c.headers);
    EXPECT_EQ(r.getAcceptEncoding(), c.expected);
  }
}

TEST(HttpRequest, DefaultsAreAnUnknownMethodAndTenSecondTimeOuts) {
  HttpRequest r;
  EXPECT_EQ(r.method(), HttpRequest::Unknown);
  EXPECT_EQ(r.connectTimeout(), 10);
  EXPECT_EQ(r.timeout(), 10);
  EXPECT_FALSE(r.hasProgressListener());
  r.setProgressListener([](HttpRequest*) {});
  EXPECT_TRUE(r.hasProgressListener());
}
