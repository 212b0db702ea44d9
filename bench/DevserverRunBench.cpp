// The local server over a long run: the demo world served as devserver-run serves it (its request log streamed to
// the state folder), in a process of its own, 100,000 channel messages over 200 logged-in sockets. The messages a
// second of the last tenth against the first (a server that slows as it runs shows here), and the server's
// resident memory after the run, sockets closed, against before it. VALEMOOR_BENCH_SMOKE=1 makes it a short run.
//
// The server process is this program again ("--serve"): devserver-run's own set-up, with the request-loop guard
// off, since a benchmark repeats its requests on purpose.
#include <benchmark/benchmark.h>

#include <json/json.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/BenchDir.h"
#include "bench/support/BenchMain.h"
#include "bench/support/BenchServer.h"
#include "devserver/PlatformLink.h"
#include "devserver/PlatformServer.h"
#include "devserver/Server.h"
#include "devserver/program/RequestLogFile.h"

extern char** environ;

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Clock = std::chrono::steady_clock;
using Socket = beast::websocket::stream<asio::ip::tcp::socket>;

constexpr const char* kServe = "--serve";
constexpr int kClientThreads = 8;
// Cheap reads of four kinds, so the run measures the server's own costs and not one rule's.
const char* const kTypes[] = {"CSQ_GetGameBaseInfo", "CSQ_GetHandbook", "CSQ_GetEquipbook", "CSQ_BossBaseSync"};

struct Shape {
  int sockets;
  int requests;
};

Shape shape() {
  const char* smoke = std::getenv("VALEMOOR_BENCH_SMOKE");
  if (smoke && std::string(smoke) == "1") return {20, 2000};
  return {200, 100000};
}

// The server side: what devserver-run's main sets up, until SIGTERM.
int serve(const std::string& data, const std::string& state, const std::string& portFile) {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  std::error_code ec;
  std::filesystem::create_directories(state, ec);
  devserver::ServerOptions options = bench::repeatingServerOptions();
  options.dataDir = data;
  options.stateDir = state;
  devserver::PlatformServer platform;
  devserver::Server server(options);
  server.start();
  devserver::program::RequestLogFile log(server.log(), std::filesystem::path(state) / "requests.log");
  devserver::linkPlatform(server, platform);
  {
    std::ofstream out(portFile + ".tmp");
    out << server.port() << "\n";
  }
  std::filesystem::rename(portFile + ".tmp", portFile);
  int signal = 0;
  sigwait(&stop, &signal);
  server.stop();
  log.stop();
  return 0;
}

// The server process's resident memory in kB (VmRSS); 0 when it cannot be read.
long residentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

std::string self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

class ServerProcess {
 public:
  explicit ServerProcess(const std::filesystem::path& dir) {
    const std::string portFile = (dir / "port").string();
    std::vector<std::string> args = {self(), kServe, bench::sourceRoot() + "devserver/data", (dir / "state").string(),
                                     portFile};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) _pid = -1;
    for (int i = 0; i < 3000 && _pid > 0 && !std::filesystem::exists(portFile); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(portFile);
    in >> _port;
  }
  ~ServerProcess() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    int status = 0;
    waitpid(_pid, &status, 0);
  }
  pid_t pid() const { return _pid; }
  std::string port() const { return std::to_string(_port); }
  bool up() const { return _pid > 0 && _port > 0; }

 private:
  pid_t _pid = -1;
  int _port = 0;
};

std::string compact(const Json::Value& v) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, v);
}

// A zone login of a new channel account over HTTP; its session id, empty when refused.
std::string logIn(const std::string& port, int n) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  asio::ip::tcp::resolver resolver(io);
  stream.connect(resolver.resolve("127.0.0.1", port));
  beast::http::request<beast::http::string_body> request(beast::http::verb::post, "/zone/1/PlatLoginServlet", 11);
  request.set(beast::http::field::host, "127.0.0.1");
  request.body() = "uid=bench" + std::to_string(n) + "&token=t";
  request.prepare_payload();
  beast::http::write(stream, request);
  beast::flat_buffer buffer;
  beast::http::response<beast::http::string_body> response;
  beast::http::read(stream, buffer, response);
  Json::Value reply;
  std::istringstream in(response.body());
  Json::parseFromStream(Json::CharReaderBuilder(), in, &reply, nullptr);
  return reply["gsessionId"].isString() ? reply["gsessionId"].asString() : std::string();
}

struct Client {
  std::unique_ptr<Socket> socket;
  std::int64_t nextId = 2;
};

struct Result {
  bool ok = false;
  std::string error;
  double firstTenthS = 0;  // per message
  double lastTenthS = 0;
  long beforeKb = 0;
  long afterKb = 0;
};

// The run: each client thread sends one message on each of its sockets, then reads each answer, over and over;
// the clock is read as the count of answers passes each tenth.
Result longRun() {
  Result result;
  const Shape s = shape();
  bench::BenchDir dir;
  ServerProcess server(dir.path());
  if (!server.up()) {
    result.error = "the server did not start";
    return result;
  }
  asio::io_context io;
  std::vector<Client> clients(std::size_t(s.sockets));
  asio::ip::tcp::resolver resolver(io);
  for (int i = 0; i < s.sockets; ++i) {
    std::string session = logIn(server.port(), i);
    if (session.empty()) {
      result.error = "a login was refused";
      return result;
    }
    auto socket = std::make_unique<Socket>(io);
    asio::connect(socket->next_layer(), resolver.resolve("127.0.0.1", server.port()));
    socket->handshake("127.0.0.1:" + server.port(), devserver::Server::kSocketPath);
    socket->text(true);
    Json::Value init(Json::objectValue);
    init["type"] = "CSQ_Init";
    init["id"] = 1;
    init["data"]["session_id"] = session;
    socket->write(asio::buffer(compact(init)));
    beast::flat_buffer buffer;
    socket->read(buffer);
    // Each kind once before the clock starts: the day's first request of a role resets its day, which is
    // written, and the tables are read once.
    for (const char* type : kTypes) {
      Json::Value message(Json::objectValue);
      message["type"] = type;
      message["id"] = 1;
      message["data"]["boss_scene_id"] = 1;
      socket->write(asio::buffer(compact(message)));
      buffer.clear();
      socket->read(buffer);
    }
    clients[std::size_t(i)].socket = std::move(socket);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the state files are written by then
  result.beforeKb = residentKb(server.pid());

  std::atomic<int> answered{0};
  std::atomic<bool> failed{false};
  const int tenth = s.requests / 10;
  std::vector<Clock::time_point> marks(11);
  std::atomic<int> marked{0};
  marks[0] = Clock::now();
  auto mark = [&](int count) {
    int next = marked.load() + 1;
    while (next <= 10 && count >= next * tenth) {
      int expected = next - 1;
      if (marked.compare_exchange_strong(expected, next)) marks[std::size_t(next)] = Clock::now();
      next = marked.load() + 1;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kClientThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<Client*> mine;
      for (std::size_t i = std::size_t(t); i < clients.size(); i += kClientThreads) mine.push_back(&clients[i]);
      beast::flat_buffer buffer;
      std::size_t kind = std::size_t(t);
      while (!failed && answered.load() < s.requests) {
        for (Client* c : mine) {
          Json::Value message(Json::objectValue);
          message["type"] = kTypes[kind++ % std::size(kTypes)];
          message["id"] = Json::Int64(c->nextId++);
          message["codec"] = 1;
          message["data"]["boss_scene_id"] = 1;
          beast::error_code ec;
          c->socket->write(asio::buffer(compact(message)), ec);
          if (ec) failed = true;
        }
        for (Client* c : mine) {
          beast::error_code ec;
          c->socket->read(buffer, ec);
          buffer.clear();
          if (ec) failed = true;
          mark(++answered);
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  if (failed || marked.load() < 10) {
    result.error = "a socket failed during the run";
    return result;
  }
  for (Client& c : clients) {
    beast::error_code ignored;
    c.socket->close(beast::websocket::close_code::normal, ignored);
  }
  clients.clear();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the server lets the sessions go
  result.afterKb = residentKb(server.pid());
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  result.firstTenthS = seconds(marks[1] - marks[0]) / tenth;
  result.lastTenthS = seconds(marks[10] - marks[9]) / tenth;
  result.ok = true;
  return result;
}

// One run for all three benchmarks, however many repetitions are asked for.
const Result& run() {
  static const Result result = longRun();
  return result;
}

void report(benchmark::State& state, double seconds) {
  const Result& r = run();
  if (!r.ok) {
    state.SkipWithError(r.error.c_str());
    return;
  }
  for (auto _ : state) state.SetIterationTime(seconds);
  state.counters["messages_per_s"] = seconds > 0 ? 1 / seconds : 0;
  state.SetLabel(std::to_string(shape().requests) + " messages over " + std::to_string(shape().sockets) + " sockets");
}

void FirstTenth(benchmark::State& state) { report(state, run().firstTenthS); }
void LastTenth(benchmark::State& state) { report(state, run().lastTenthS); }

void Memory(benchmark::State& state) {
  const Result& r = run();
  if (!r.ok) {
    state.SkipWithError(r.error.c_str());
    return;
  }
  for (auto _ : state) state.SetIterationTime(1e-6);
  state.counters["rss_before_mb"] = double(r.beforeKb) / 1024;
  state.counters["rss_after_mb"] = double(r.afterKb) / 1024;
  state.counters["rss_growth_mb"] = double(r.afterKb - r.beforeKb) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == kServe) return serve(argv[2], argv[3], argv[4]);
  benchmark::RegisterBenchmark("DevserverRun/FirstTenth", FirstTenth)->UseManualTime()->Iterations(1);
  benchmark::RegisterBenchmark("DevserverRun/LastTenth", LastTenth)->UseManualTime()->Iterations(1);
  benchmark::RegisterBenchmark("DevserverRun/Memory", Memory)->UseManualTime()->Iterations(1);
  return bench::runBenchmarks(argc, argv);
}
