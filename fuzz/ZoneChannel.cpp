/*
 * Plays the zone's end of the WebSocket channel inside the process, with no network. The client's
 * transport factory is made to build a fake socket whose sink is kept in one static place, so free
 * functions can push events into whichever socket started last. Frames travel from the deliver
 * functions through that sink into the client, and a stage step follows. installZoneChannel has to
 * run before ensureOpen, which needs the fake transport to log in.
 */
#include "fuzz/ZoneChannel.h"

#include <memory>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/net/WsClient.h"
#include "engine/scene/Stage.h"
#include "net/JsonRequest.h"
#include "net/PlatformHelper.h"
#include "net/WebSocketDelegate.h"
#include "platform/JavaBridge.h"

namespace fuzzing {
namespace {

class ZoneSocket : public engine::WsTransport {
 public:
  static Sink& current() {
    static Sink* sink = new Sink();
    return *sink;
  }
  ~ZoneSocket() override { current() = nullptr; }
  void start(const engine::WsAddress&, const std::vector<std::string>&, Sink sink) override {
    // Stored before the event goes out, because emit sends through this very sink.
    current() = std::move(sink);
    emit(engine::WsEvent::Kind::Opened);
  }
  void send(std::vector<std::uint8_t>, bool) override {}
  void close() override { emit(engine::WsEvent::Kind::Closed); }

  static void emit(engine::WsEvent::Kind kind, std::vector<std::uint8_t> bytes = {}, bool binary = false) {
    // With no socket started, or after its destructor cleared the sink, the event is dropped.
    if (!current()) return;
    engine::WsEvent event;
    event.kind = kind;
    event.bytes = std::move(bytes);
    event.binary = binary;
    current()(std::move(event));
  }
};

}  // namespace

void installZoneChannel() {
  engine::Clock::useManual(1767225600000LL);
  engine::WsClient::setTransportFactory([] { return std::make_unique<ZoneSocket>(); });
  platform::JavaBridge::shared().installStatic(kPlatformHelperClass, "isEnableNetwork", "()Z",
                                               [](const platform::JavaArgs&) { return platform::JavaValue(true); });
}

void stepFrame() {
  engine::Clock::advanceSeconds(1.0 / 60);
  // The stage gets the same 1/60 s as the clock, so timers on either agree.
  engine::Stage::shared().step(1.0f / 60);
}

void deliverFrame(const std::vector<std::uint8_t>& bytes, bool binary) {
  ZoneSocket::emit(engine::WsEvent::Kind::Message, bytes, binary);
  stepFrame();
}

void deliverText(const std::string& text) { deliverFrame(std::vector<std::uint8_t>(text.begin(), text.end()), false); }

void ensureOpen(WebSocketDelegate* ws, const std::string& initData) {
  if (ws->state() == WebSocketDelegate::kStateOpen) return;
  ws->init("http://127.0.0.1:9000/zone/1");
  ws->login("s");
  stepFrame();
  // The answer is built after the step, when the login's request has taken its id: with packet_id
  // at 8, the last request had id 7, and that is the id answered.
  deliverText(R"({"type":"CSA_Init","id":)" + std::to_string(JsonRequest::packet_id - 1) + R"(,"data":)" + initData +
              "}");
}

}  // namespace fuzzing
