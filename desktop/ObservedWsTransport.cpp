/*
 * Passes WebSocket traffic through an inner transport, logging it and counting what is still
 * awaited. start and send add to the activity count; onEvent takes it back when the socket opens,
 * a reply with a known id arrives, or the connection ends. The worker's callback only parses an
 * event and posts it, so the shared Waiting is touched on the main thread alone.
 */
#include "desktop/ObservedWsTransport.h"

#include "desktop/NetSummary.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/net/WsListener.h"

namespace desktop {

ObservedWsTransport::ObservedWsTransport(std::unique_ptr<engine::WsTransport> inner, HostSinks sinks)
    : _inner(std::move(inner)), _sinks(std::move(sinks)) {}

ObservedWsTransport::~ObservedWsTransport() {
  _inner.reset();  // no sink call after this
  // Closures already queued share Waiting and test this flag, so none of them ends the activity
  // that the next line settles in one go.
  _waiting->gone = true;
  _sinks.activity->end(_waiting->count());
}

void ObservedWsTransport::start(const engine::WsAddress& address, const std::vector<std::string>& protocols,
                                Sink sink) {
  std::string url = std::string(address.secure ? "wss://" : "ws://") + address.hostHeader() + address.target;
  _sinks.transcript->line("ws connect " + engine::Log::redactUrl(url));
  _waiting->connecting = true;
  _sinks.activity->begin();
  HostSinks sinks = _sinks;
  std::shared_ptr<Waiting> waiting = _waiting;
  _inner->start(address, protocols, [sinks, waiting, sink = std::move(sink)](engine::WsEvent event) {
    // On the transport's worker: the line is queued ahead of the event, so it shows before the game acts.
    Seen seen{event.kind, event.error, {}};
    if (event.kind == engine::WsEvent::Kind::Message) seen.frame = readWsFrame(event.bytes, event.binary);
    engine::MainQueue::post([sinks, waiting, seen] {
      if (!waiting->gone) onEvent(sinks, *waiting, seen);
    });
    sink(std::move(event));
  });
}

void ObservedWsTransport::onEvent(const HostSinks& sinks, Waiting& waiting, const Seen& event) {
  using Kind = engine::WsEvent::Kind;
  switch (event.kind) {
    case Kind::Opened:
      sinks.transcript->line("ws open");
      if (waiting.connecting) sinks.activity->end();
      waiting.connecting = false;
      return;
    case Kind::Message: {
      sinks.transcript->line("ws ← " + describeWsFrame(event.frame));
      // A message with no id, or with an id nobody waits for, is a push: it is logged but ends no
      // activity.
      auto it = event.frame.id > 0 ? waiting.requests.find(event.frame.id) : waiting.requests.end();
      if (it == waiting.requests.end()) return;
      sinks.events->add("reply " + it->second);
      waiting.requests.erase(it);
      sinks.activity->end();
      return;
    }
    case Kind::Closed:
    case Kind::Failed:
      sinks.transcript->line(event.kind == Kind::Closed ? std::string("ws closed")
                                                        : std::string("ws failed: ") + engine::wsErrorName(event.error));
      // Settles what is left, for example 1 when the connection never opened, or 2 when it was
      // open with two requests unanswered. Clearing both afterwards makes the destructor's count
      // 0.
      sinks.activity->end(waiting.count());
      waiting.connecting = false;
      waiting.requests.clear();
      return;
  }
}

void ObservedWsTransport::send(std::vector<std::uint8_t> bytes, bool binary) {
  WsFrame frame = readWsFrame(bytes, binary);
  _sinks.transcript->line("ws → " + describeWsFrame(frame));
  // Sending id 7 twice begins one activity, because the map keeps one entry and its reply ends
  // one.
  if (frame.id > 0 && _waiting->requests.emplace(frame.id, frame.type).second) _sinks.activity->begin();
  _inner->send(std::move(bytes), binary);
}

void ObservedWsTransport::close() {
  _sinks.transcript->line("ws close");
  _inner->close();
}

}  // namespace desktop
