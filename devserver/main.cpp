// devserver-run: the local game server as a program, for the demo and manual runs.
#include "devserver/ControlRoutes.h"
#include "devserver/PlatformLink.h"
#include "devserver/PlatformServer.h"
#include "devserver/Server.h"
#include "devserver/program/RequestLogFile.h"

#include <json/value.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace {

struct Arguments {
  std::filesystem::path data;
  std::filesystem::path state;
  std::uint16_t port = 0;
  std::filesystem::path portFile;
  std::filesystem::path keyFile;          // receives the platform's public key (the client's "platformPublicKey")
  std::filesystem::path clientResources;  // the client's tile maps and function locks; empty: the source tree's
  // Holds the control routes' token; without it they are not served.
  std::filesystem::path controlTokenFile;
  // The server clock starts here (seconds since the epoch) and runs on at the real pace; unset: the system
  // clock. The desktop host takes the same start, so a run can meet a daily window whatever the hour.
  std::optional<std::int64_t> clockStart;
  std::optional<std::uint64_t> drawSeed;  // the draws' seed, for a run that repeats; empty: the clock's
  // A client that fast-forwards its clock (the desktop host headless) sends in a real second what a player sends
  // in a minute: the request-loop thresholds are raised by this factor.
  int loopScale = 1;
};

constexpr const char* kUsage =
    "usage: devserver-run --data DIR --state DIR [--port N] [--port-file FILE] [--key-file FILE]\n"
    "                     [--client-resources DIR] [--control-token-file FILE] [--clock-start EPOCH_SECONDS]\n"
    "                     [--draw-seed N] [--loop-scale N]\n";

std::optional<std::uint16_t> parsePort(const std::string& text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// Whole seconds since the epoch, from 2000 to 2100.
std::optional<std::int64_t> parseEpochSeconds(const std::string& text) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  std::int64_t value = std::strtoll(text.c_str(), nullptr, 10);
  if (value < 946684800 || value >= 4102444800) return std::nullopt;
  return value;
}

// From `startSeconds` on, at the pace of the steady clock.
std::function<std::int64_t()> clockFrom(std::int64_t startSeconds) {
  const auto origin = std::chrono::steady_clock::now();
  return [startSeconds, origin] {
    auto elapsed = std::chrono::steady_clock::now() - origin;
    return startSeconds * 1000 + std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  };
}

std::optional<Arguments> parseArguments(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    std::string value = argv[++i];
    if (name == "--data") {
      args.data = value;
    } else if (name == "--state") {
      args.state = value;
    } else if (name == "--port") {
      auto port = parsePort(value);
      if (!port) return std::nullopt;
      args.port = *port;
    } else if (name == "--port-file") {
      args.portFile = value;
    } else if (name == "--key-file") {
      args.keyFile = value;
    } else if (name == "--client-resources") {
      args.clientResources = value;
    } else if (name == "--control-token-file") {
      args.controlTokenFile = value;
    } else if (name == "--clock-start") {
      auto start = parseEpochSeconds(value);
      if (!start) return std::nullopt;
      args.clockStart = *start;
    } else if (name == "--draw-seed") {
      if (value.empty() || value.size() > 19 || value.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
      args.drawSeed = std::strtoull(value.c_str(), nullptr, 10);
    } else if (name == "--loop-scale") {
      if (value.empty() || value.size() > 4 || value.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
      args.loopScale = std::atoi(value.c_str());
      if (args.loopScale < 1 || args.loopScale > 1000) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (args.data.empty() || args.state.empty()) return std::nullopt;
  return args;
}

// Written under a temporary name and renamed, so a reader never sees half a file.
bool writeAtomically(const std::filesystem::path& file, const std::string& content) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

// The demo's own pair when the data folder has one, else a pair made now.
devserver::PlatformOptions platformOptions(const std::filesystem::path& data) {
  devserver::PlatformOptions options;
  std::ifstream in(data / "keys" / "demo_platform.pem", std::ios::binary);
  if (in) options.keyPem = std::string(std::istreambuf_iterator<char>(in), {});
  return options;
}

// The first line of the file, without surrounding blanks; empty when it cannot be read.
std::string readToken(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::getline(in, line);
  const char* blanks = " \t\r\n";
  std::size_t first = line.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

}  // namespace

int main(int argc, char** argv) {
  auto args = parseArguments(argc, argv);
  if (!args) {
    std::cerr << kUsage;
    return 2;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(args->data, ec)) {
    std::cerr << "devserver-run: no data folder " << args->data << "\n";
    return 2;
  }
  std::filesystem::create_directories(args->state, ec);
  if (!std::filesystem::is_directory(args->state, ec)) {
    std::cerr << "devserver-run: cannot use the state folder " << args->state << "\n";
    return 2;
  }

  // Blocked before the server thread starts, so only sigwait below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::function<std::int64_t()> clock;
  if (args->clockStart) clock = clockFrom(*args->clockStart);
  std::optional<devserver::PlatformServer> platform;
  try {
    devserver::PlatformOptions platformSetup = platformOptions(args->data);
    platformSetup.nowMs = clock;
    platform.emplace(std::move(platformSetup));
  } catch (const std::exception& e) {
    std::cerr << "devserver-run: platform key: " << e.what() << "\n";
    return 1;
  }

  devserver::ServerOptions options;
  options.dataDir = args->data;
  options.stateDir = args->state;
  options.port = args->port;
  options.clientResources = args->clientResources;
  options.nowMs = clock;
  options.drawSeed = args->drawSeed;
  options.limits.identicalRequests *= args->loopScale;
  options.limits.routeRequests *= args->loopScale;
  options.strict = false;  // a person at the controls, not a test
  std::optional<devserver::Server> server;
  try {
    server.emplace(options);  // loads the world when the data folder holds one
  } catch (const std::exception& e) {
    std::cerr << "devserver-run: " << e.what() << "\n";
    return 1;
  }
  if (!args->controlTokenFile.empty() &&
      !devserver::ControlRoutes::install(*server, readToken(args->controlTokenFile))) {
    std::cerr << "devserver-run: no control token in " << args->controlTokenFile << " (or no world to control)\n";
    return 2;
  }
  server->onRoute("GET", "/_dev/health", [](const devserver::RawCall&) {
    Json::Value ok(Json::objectValue);
    ok["status"] = "ok";
    return devserver::Reply::json(ok);
  });
  try {
    server->start();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  // Redacted like the log's own readers: no session id, token, password or key reaches the file.
  devserver::program::RequestLogFile requestLog(server->log(), args->state / "requests.log");
  if (server->hasWorld()) {
    devserver::linkPlatform(*server, *platform);
  } else {
    platform->install(*server);
  }
  if (!args->portFile.empty() && !writeAtomically(args->portFile, std::to_string(server->port()) + "\n")) {
    std::cerr << "devserver-run: cannot write " << args->portFile << "\n";
    server->stop();
    return 1;
  }
  if (!args->keyFile.empty() && !writeAtomically(args->keyFile, platform->publicKeyPem())) {
    std::cerr << "devserver-run: cannot write " << args->keyFile << "\n";
    server->stop();
    return 1;
  }
  std::cout << "listening " << server->baseUrl() << std::endl;

  int received = 0;
  sigwait(&stopSignals, &received);
  for (const auto& failure : server->stop()) std::cerr << "devserver-run: " << failure << "\n";
  requestLog.stop();
  return 0;
}
