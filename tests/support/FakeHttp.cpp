/*
 * Answers HTTP requests from scripts without a network. Each request is matched against the
 * scripts, recorded, turned into a reply and passed to its callback, at once or after some frames.
 */
#include "tests/support/FakeHttp.h"

#include <functional>
#include <memory>

#include "engine/base/MainQueue.h"
#include "engine/net/HttpService.h"

namespace testing_support {
namespace {

// Hands fn over after the given number of frame steps.
void afterFrames(int frames, std::function<void()> fn) {
  // Each pass through the main queue takes one off: a delay of 2 is posted twice, and the call
  // with 0 runs fn. A delay of 0 runs it inside perform().
  if (frames <= 0) return fn();
  engine::MainQueue::post([frames, fn = std::move(fn)]() mutable { afterFrames(frames - 1, std::move(fn)); });
}

}  // namespace

FakeHttp* FakeHttp::install() {
  auto fake = std::make_unique<FakeHttp>();
  // Taken before the move, which leaves the unique_ptr empty.
  FakeHttp* raw = fake.get();
  engine::HttpService::shared().setTransport(std::move(fake));
  return raw;
}

void FakeHttp::script(engine::HttpMethod method, std::string urlPrefix, Reply reply) {
  _scripts.push_back(Script{method, std::move(urlPrefix), std::move(reply)});
}

std::size_t FakeHttp::count(engine::HttpMethod method, const std::string& urlPrefix) const {
  std::size_t n = 0;
  for (const auto& r : _requests) {
    // A URL shorter than the prefix does not match; an empty prefix matches every URL.
    if (r.method == method && r.url.compare(0, urlPrefix.size(), urlPrefix) == 0) ++n;
  }
  return n;
}

void FakeHttp::perform(engine::HttpRequestData request, Done done) {
  Reply reply;
  reply.status = 404;
  // Searched from the newest, so a test can override an earlier script by adding another.
  for (auto it = _scripts.rbegin(); it != _scripts.rend(); ++it) {
    if (it->method == request.method && request.url.compare(0, it->prefix.size(), it->prefix) == 0) {
      reply = it->reply;
      break;
    }
  }
  // Moved only after the matching, which still reads the request.
  _requests.push_back(std::move(request));
  engine::HttpReply out;
  if (reply.transferFails) {
    out.code = -1;
    out.errorText = reply.errorText;
  } else {
    out.code = reply.status;
    out.body.assign(reply.body.begin(), reply.body.end());
    out.headers = reply.headers;
  }
  afterFrames(reply.delayFrames, [done = std::move(done), out = std::move(out)]() mutable { done(std::move(out)); });
}

}  // namespace testing_support
