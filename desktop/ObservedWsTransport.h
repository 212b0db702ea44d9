#pragma once

#include <map>
#include <memory>
#include <string>

#include "desktop/HostSinks.h"
#include "desktop/NetSummary.h"
#include "engine/net/WsTransport.h"

namespace desktop {

// Sits under each engine WebSocket client: passes everything through and writes the connection's life and
// every message (type, id, result codes) to the transcript. Main thread, except the sink.
class ObservedWsTransport : public engine::WsTransport {
 public:
  ObservedWsTransport(std::unique_ptr<engine::WsTransport> inner, HostSinks sinks);
  ~ObservedWsTransport() override;

  void start(const engine::WsAddress& address, const std::vector<std::string>& protocols, Sink sink) override;
  void send(std::vector<std::uint8_t> bytes, bool binary) override;
  void close() override;

 private:
  // What this connection waits for; main thread only, shared with the closures queued for it.
  struct Waiting {
    bool connecting = false;
    std::map<int, std::string> requests;  // id → request type
    bool gone = false;                    // the transport is destroyed: its queued events are dropped
    int count() const { return (connecting ? 1 : 0) + static_cast<int>(requests.size()); }
  };
  // An event as the transcript needs it, read on the worker.
  struct Seen {
    engine::WsEvent::Kind kind;
    engine::WsError error;
    WsFrame frame;
  };
  static void onEvent(const HostSinks& sinks, Waiting& waiting, const Seen& event);

  std::unique_ptr<engine::WsTransport> _inner;
  HostSinks _sinks;
  std::shared_ptr<Waiting> _waiting = std::make_shared<Waiting>();
};

}  // namespace desktop
