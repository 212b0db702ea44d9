#include "desktop/ObservedHttpTransport.h"

#include "desktop/NetSummary.h"
#include "engine/base/MainQueue.h"

namespace desktop {

ObservedHttpTransport::ObservedHttpTransport(std::unique_ptr<engine::HttpTransport> inner, HostSinks sinks)
    : _inner(std::move(inner)), _sinks(std::move(sinks)) {}

void ObservedHttpTransport::perform(engine::HttpRequestData request, Done done) {
  std::string label = describeHttpRequest(request);
  std::string name = httpRequestName(request);
  _sinks.transcript->line("http → " + label);
  _sinks.activity->begin();
  HostSinks sinks = _sinks;
  _inner->perform(std::move(request), [sinks, label, name, done = std::move(done)](engine::HttpReply reply) {
    // On the transport's worker: the line is queued ahead of the answer, so it shows before the game acts.
    std::string result = describeHttpResult(reply);
    engine::MainQueue::post([sinks, label, name, result] {
      sinks.transcript->line("http ← " + label + ": " + result);
      sinks.events->add("reply " + name);
      sinks.activity->end();
    });
    done(std::move(reply));
  });
}

void ObservedHttpTransport::shutdown() { _inner->shutdown(); }

}  // namespace desktop
