// Frames of the zone's WebSocket JSON channel, text or binary (a zlib or gzip stream), through the socket
// client's hand-over to the main thread into the open channel: replies to a waiting request and pushes to
// listeners. The first byte says the kind (odd: binary); the rest is the frame.
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ZoneChannel.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"

namespace {

// The id every waiting request of the fuzzer gets, so that inputs can answer it.
constexpr int kRequestId = 7;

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  fuzzing::installZoneChannel();
  WebSocketDelegate* ws = WebSocketDelegate::share();
  for (const char* type : {"CSA_Push", "CSA_Fuzz", "open", "close"}) ws->listen(type, ear(), &Ear::heard);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  WebSocketDelegate* ws = WebSocketDelegate::share();
  fuzzing::ensureOpen(ws, R"({"server_time":5})");
  JsonRequest::packet_id = kRequestId;
  JsonRequest* request = JsonRequest::create();
  request->setType("CSQ_Fuzz");
  request->setResponseCallback(ear(), &Ear::heard);
  ws->sendJsonRequest(request);
  fuzzing::deliverFrame(std::vector<std::uint8_t>(data + 1, data + size), data[0] & 1);
  return 0;
}
