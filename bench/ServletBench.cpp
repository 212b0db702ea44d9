// A servlet round trip over loopback: GameHttpObject (the engine's HTTP client, libcurl on its worker, the answer
// handed to the main thread, its envelope checked) against a bare libcurl POST of the same body to the same route
// of the same local server, for two answers (see Answers.h). Wall time of each round trip; the table reads the
// medians.
#include <benchmark/benchmark.h>

#include <curl/curl.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "bench/support/Answers.h"
#include "bench/support/BenchMain.h"
#include "bench/support/BenchServer.h"
#include "bench/support/RoundTrips.h"
#include "devserver/Server.h"
#include "engine/base/Log.h"
#include "engine/scene/Stage.h"
#include "net/GameHttpObject.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"

namespace {

const char kSession[] = "bench-session";
const char kRequest[] = "data={\"type\":3,\"name\":\"R&D +5%\"}";

Json::Value envelope(const Json::Value& data) {
  Json::Value reply = data;
  reply["errorCode"]["code"] = 0;
  reply["errorCode"]["desc"] = "";
  return reply;
}

std::string servletOf(bench::Answer answer) { return std::string(bench::answerName(answer)) + "Servlet"; }

// The local server with a zone servlet for each answer, for the whole program.
devserver::Server& zone() {
  static devserver::Server* server = [] {
    auto* s = new devserver::Server(bench::repeatingServerOptions());  // kept until exit
    for (bench::Answer answer : {bench::Answer::Role, bench::Answer::Small}) {
      const Json::Value reply = envelope(bench::answerData(answer));
      s->onRoute("POST", "/zone/1/" + servletOf(answer),
                 [reply](const devserver::RawCall&) { return devserver::Reply::json(reply); });
    }
    s->start();
    return s;
  }();
  return *server;
}

class CountingModel final : public GameHttpObjectDelegate {
 public:
  void onRecv(int code, std::string, std::string, const Json::Value&) override {
    ++answers;
    if (code != 0) ++failures;
  }
  int answers = 0;
  int failures = 0;
};

void GameHttpObjectRoundTrip(benchmark::State& state, bench::Answer answer) {
  const std::string servlet = servletOf(answer);
  engine::Log::setStderrEnabled(false);
  HttpHost::Host()->setBaseAddress(zone().baseUrl() + "/zone/1");
  HttpHost::Host()->setSessionId(kSession);
  auto model = std::make_shared<CountingModel>();
  engine::Retained<GameHttpObject> http(GameHttpObject::create(model));
  bench::RoundTrips trips;
  for (auto _ : state) {
    const auto start = bench::RoundTrips::Clock::now();
    const int before = model->answers;
    http->send(servlet, "bench", kRequest);
    while (model->answers == before) engine::Stage::shared().step(0);
    trips.add(state, start);
  }
  trips.report(state);
  if (model->failures > 0) state.SkipWithError("a servlet request failed");
}

size_t collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

void BareCurlRoundTrip(benchmark::State& state, bench::Answer answer) {
  const std::string url = zone().baseUrl() + "/zone/1/" + servletOf(answer) + "?gsessionId=" + kSession;
  const std::string body = servletform::encodeBody(kRequest);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL* curl = curl_easy_init();
  std::string reply;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  bench::RoundTrips trips;
  for (auto _ : state) {
    const auto start = bench::RoundTrips::Clock::now();
    reply.clear();
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("the bare POST failed");
    trips.add(state, start);
  }
  trips.report(state);
  curl_easy_cleanup(curl);
}

}  // namespace

int main(int argc, char** argv) {
  bench::registerRoundTrips("Servlet", "GameHttpObject", GameHttpObjectRoundTrip, "BareCurl", BareCurlRoundTrip);
  return bench::runBenchmarks(argc, argv);
}
