#pragma once

#include "devserver/PlatformServer.h"
#include "devserver/Server.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// The local server started in-process on an ephemeral loopback port for one test. Stopped at the end (or by
// stop()); what it counts as failures (unhandled or looping requests in strict mode, handler exceptions) become
// test failures. With a world (a fixture folder holding server.json, or a WorldBuilder) it also carries the
// platform account server at "/json", linked to the world.
class LoopbackServer {
 public:
  LoopbackServer();
  explicit LoopbackServer(devserver::ServerOptions options);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Options with tests/fixtures/devserver/<name>/ as the data folder.
  static devserver::ServerOptions fixtureOptions(const std::string& name);
  // Options with a world made in code.
  static devserver::ServerOptions builderOptions(devserver::WorldBuilder builder);

  // The client's configuration file, written into `resourceFolder` as "config.plist": "host" (this server),
  // "clientID" (the world's first client id) and "platformPublicKey" (the platform's public key PEM). False
  // when it cannot be written.
  bool writeClientConfig(const std::string& resourceFolder);
  // Null without a world.
  devserver::PlatformServer* platform() { return _platform.get(); }

  devserver::Server& server() { return *_server; }
  devserver::Server* operator->() { return _server.get(); }
  devserver::RequestLog& log() { return _server->log(); }

  std::uint16_t port() const { return _server->port(); }
  // "http://127.0.0.1:P"
  std::string baseUrl() const { return _server->baseUrl(); }
  // baseUrl() + path
  std::string url(const std::string& path) const { return baseUrl() + path; }
  // "ws://127.0.0.1:P/socket"
  std::string socketUrl() const;

  // Stops now; failures are reported to the running test. Later calls do nothing.
  void stop();
  // Stops now and hands the failures back instead of reporting them.
  std::vector<std::string> stopAndTakeFailures();

 private:
  std::unique_ptr<devserver::PlatformServer> _platform;  // goes after the server, which uses it
  std::unique_ptr<devserver::Server> _server;
  bool _stopped = false;
};

}  // namespace testing_support
