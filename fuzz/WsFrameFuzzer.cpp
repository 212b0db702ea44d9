// Frames of the zone's WebSocket JSON channel, text or binary (a zlib or gzip stream), through the socket
// client's hand-over to the main thread into the open channel: replies to a waiting request and pushes to
// listeners. The first byte says the kind (odd: binary); the rest is the frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/net/WsClient.h"
#include "engine/scene/Stage.h"
#include "fuzz/FuzzSupport.h"
#include "net/PlatformHelper.h"
#include "net/WebSocketDelegate.h"
#include "platform/JavaBridge.h"

namespace {

// The id every waiting request of the fuzzer gets, so that inputs can answer it.
constexpr int kRequestId = 7;

// The zone's end of the socket, played by the fuzzer: opens at once and hands frames to the client.
class ZoneSocket : public engine::WsTransport {
 public:
  static Sink& current() {
    static Sink* sink = new Sink();
    return *sink;
  }
  ~ZoneSocket() override { current() = nullptr; }
  void start(const engine::WsAddress&, const std::vector<std::string>&, Sink sink) override {
    current() = std::move(sink);
    emit(engine::WsEvent::Kind::Opened);
  }
  void send(std::vector<std::uint8_t>, bool) override {}
  void close() override { emit(engine::WsEvent::Kind::Closed); }

  static void emit(engine::WsEvent::Kind kind, std::vector<std::uint8_t> bytes = {}, bool binary = false) {
    if (!current()) return;
    engine::WsEvent event;
    event.kind = kind;
    event.bytes = std::move(bytes);
    event.binary = binary;
    current()(std::move(event));
  }
};

// Reads whatever the channel hands over, as a model would.
class Ear : public engine::RefCounted {
 public:
  void heard(WebSocketDelegate*, JsonResponse* response) {
    if (!response) return;
    response->getId();
    response->getType();
    response->getErrCode();
    response->getErrMsg();
    response->getData().toStyledString();
  }
};

Ear* ear() {
  static Ear* e = new Ear();
  return e;
}

void step() {
  engine::Clock::advanceSeconds(1.0 / 60);
  engine::Stage::shared().step(1.0f / 60);
}

void deliverText(const std::string& text) {
  ZoneSocket::emit(engine::WsEvent::Kind::Message, std::vector<std::uint8_t>(text.begin(), text.end()));
  step();
}

// Connects and logs in when the channel is not open (at the start, or after an input closed it).
void ensureOpen(WebSocketDelegate* ws) {
  if (ws->state() == WebSocketDelegate::kStateOpen) return;
  ws->init("http://127.0.0.1:9000/zone/1");
  ws->login("s");
  step();
  deliverText(R"({"type":"CSA_Init","id":)" + std::to_string(JsonRequest::packet_id - 1) +
              R"(,"data":{"server_time":5}})");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  engine::Clock::useManual(1767225600000LL);
  engine::WsClient::setTransportFactory([] { return std::make_unique<ZoneSocket>(); });
  platform::JavaBridge::shared().installStatic(kPlatformHelperClass, "isEnableNetwork", "()Z",
                                               [](const platform::JavaArgs&) { return platform::JavaValue(true); });
  WebSocketDelegate* ws = WebSocketDelegate::share();
  for (const char* type : {"CSA_Push", "CSA_Fuzz", "open", "close"}) ws->listen(type, ear(), &Ear::heard);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  WebSocketDelegate* ws = WebSocketDelegate::share();
  ensureOpen(ws);
  JsonRequest::packet_id = kRequestId;
  JsonRequest* request = JsonRequest::create();
  request->setType("CSQ_Fuzz");
  request->setResponseCallback(ear(), &Ear::heard);
  ws->sendJsonRequest(request);
  ZoneSocket::emit(engine::WsEvent::Kind::Message, std::vector<std::uint8_t>(data + 1, data + size), data[0] & 1);
  step();
  return 0;
}
