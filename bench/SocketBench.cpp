// A WebSocket round trip over loopback: a request of WebSocketDelegate (the engine's WebSocket client, Boost.Beast
// on its worker, the reply handed to the main thread and matched to its request by id) against a bare synchronous
// Boost.Beast client sending the same text to the same local server, for two answers (see Answers.h). Wall time of
// each round trip; the table reads the medians.
#include <benchmark/benchmark.h>

#include <json/json.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <memory>
#include <string>

#include "bench/support/Answers.h"
#include "bench/support/BenchMain.h"
#include "bench/support/BenchServer.h"
#include "bench/support/RoundTrips.h"
#include "devserver/Server.h"
#include "engine/base/Log.h"
#include "engine/scene/Stage.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/PlatformHelper.h"
#include "net/WebSocketDelegate.h"
#include "platform/JavaBridge.h"

namespace {

namespace beast = boost::beast;
namespace asio = boost::asio;

// Both clients send this in "CSQ_Init", and the server's handler compares against it.
const char kSession[] = "bench-zone-session";
const devserver::AccountId kAccount = 10001;

// The local server's channel: "CSQ_Init" checks the session; a request of each answer's name answers it.
std::string socketType(bench::Answer answer) { return std::string("CSQ_") + bench::answerName(answer); }

// The first call builds and starts the server, with its handlers in place before start(); later
// calls from either benchmark get the same one.
devserver::Server& zone() {
  static devserver::Server* server = [] {
    auto* s = new devserver::Server(bench::repeatingServerOptions());  // kept until exit
    s->onSocket("CSQ_Init", [](devserver::SocketCall& call) {
      // The isObject() test comes first because jsoncpp does not allow a member lookup by name on
      // a string, number or array.
      if (!call.data().isObject() || call.data()["session_id"] != kSession)
        return devserver::SocketReply::failure(5, "session");
      call.bindAccount(kAccount);
      return devserver::SocketReply::ok();
    });
    for (bench::Answer answer : {bench::Answer::Role, bench::Answer::Small}) {
      const Json::Value data = bench::answerData(answer);
      // The handler holds its own copy of data, since the loop's variable is gone by the time a
      // request arrives.
      s->onSocket(socketType(answer), [data](devserver::SocketCall&) { return devserver::SocketReply::ok(data); });
    }
    s->start();
    return s;
  }();
  return *server;
}

// Shared by both clients so that they send the same {"type":3}.
Json::Value requestData() {
  Json::Value data;
  data["type"] = 3;
  return data;
}

// Counts replies for the timed loop, which has no other sign that its request was answered. A
// reply with an error code raises both counters, so a failed request still ends the wait and is
// reported after the loop.
class Ear : public engine::RefCounted {
 public:
  void onReply(WebSocketDelegate*, JsonResponse* response) {
    ++replies;
    if (response->getErrCode() != 0) ++failures;
  }
  int replies = 0;
  int failures = 0;
};

void WebSocketDelegateRoundTrip(benchmark::State& state, bench::Answer answer) {
  engine::Log::setStderrEnabled(false);
  // "()Z" is the JNI signature of a method without arguments that returns a boolean, hence the
  // JavaValue(true).
  platform::JavaBridge::shared().installStatic(kPlatformHelperClass, "isEnableNetwork", "()Z",
                                               [](const platform::JavaArgs&) { return platform::JavaValue(true); });
  WebSocketDelegate* ws = WebSocketDelegate::share();
  ws->init(zone().baseUrl() + "/zone/1");
  // The login finishes while the stage is stepped, so the loop below steps until the state is no
  // longer connecting; opening the channel stays outside the timed part.
  ws->login(kSession);
  while (ws->state() == WebSocketDelegate::kStateConnecting) engine::Stage::shared().step(0);
  if (ws->state() != WebSocketDelegate::kStateOpen) {
    state.SkipWithError("the channel did not open");
    return;
  }
  engine::Retained<Ear> ear(new Ear);
  // Drops the reference that came with new; the Retained holder keeps the Ear alive for the
  // callbacks, which get only a bare pointer.
  ear->release();
  const Json::Value data = requestData();
  bench::RoundTrips trips;
  for (auto _ : state) {
    // The clock starts before the request is built, as the bare client's starts before its
    // envelope is written.
    const auto start = bench::RoundTrips::Clock::now();
    JsonRequest* request = JsonRequest::create();
    request->setType(socketType(answer));
    request->setData(data);
    request->setCodec(1);
    request->setResponseCallback(ear.get(), &Ear::onReply);
    // Read before sending, so that a reply counted at any point after this ends the wait.
    const int before = ear->replies;
    ws->sendJsonRequest(request);
    while (ear->replies == before) engine::Stage::shared().step(0);
    trips.add(state, start);
  }
  trips.report(state);
  if (ear->failures > 0) state.SkipWithError("a request failed");
  ws->close();
  // Gives the main thread one more turn after the close, before another run uses the same shared
  // delegate.
  engine::Stage::shared().step(0);
}

// Writes by hand the message the bare client sends. jsoncpp sorts the keys and an empty
// indentation leaves out whitespace, so the first timed role request is
// {"codec":1,"data":{"type":3},"id":2,"type":"CSQ_RoleBase"}.
std::string envelope(const char* type, int id, const Json::Value& data) {
  Json::Value e;
  e["type"] = type;
  e["id"] = id;
  e["codec"] = 1;
  e["data"] = data;
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, e);
}

// Runs each step as a blocking call on the benchmark's own thread, with no worker and no stage,
// which gives the floor to compare the delegate with.
void BareBeastRoundTrip(benchmark::State& state, bench::Answer answer) {
  const std::string type = socketType(answer);
  asio::io_context ioc;
  asio::ip::tcp::resolver resolver(ioc);
  beast::websocket::stream<asio::ip::tcp::socket> socket(ioc);
  const std::string port = std::to_string(zone().port());
  asio::connect(socket.next_layer(), resolver.resolve("127.0.0.1", port));
  socket.handshake("127.0.0.1:" + port, devserver::Server::kSocketPath);
  // Sends messages as text frames, not binary ones.
  socket.text(true);
  beast::flat_buffer buffer;
  Json::Value init;
  init["session_id"] = kSession;
  int id = 1;
  // The write returns only when the message is sent, so the temporary string outlives its use by
  // asio::buffer.
  socket.write(asio::buffer(envelope("CSQ_Init", id++, init)));
  // Takes the answer to "CSQ_Init" off the socket; left there, it would be read as the first timed
  // reply.
  socket.read(buffer);
  buffer.clear();
  const Json::Value data = requestData();
  bench::RoundTrips trips;
  for (auto _ : state) {
    const auto start = bench::RoundTrips::Clock::now();
    socket.write(asio::buffer(envelope(type.c_str(), id++, data)));
    socket.read(buffer);
    // A read appends to the buffer, so without this the replies would pile up from pass to pass.
    buffer.clear();
    trips.add(state, start);
  }
  trips.report(state);
  // With an error_code the close reports a failure here instead of throwing, and by now the
  // timings are already in.
  beast::error_code ignored;
  socket.close(beast::websocket::close_code::normal, ignored);
}

}  // namespace

int main(int argc, char** argv) {
  bench::registerRoundTrips("WebSocket", "WebSocketDelegate", WebSocketDelegateRoundTrip, "BareBeast",
                            BareBeastRoundTrip);
  return bench::runBenchmarks(argc, argv);
}
