#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <utility>

namespace testing_support {

LoopbackServer::LoopbackServer() : LoopbackServer(devserver::ServerOptions()) {}

LoopbackServer::LoopbackServer(devserver::ServerOptions options)
    : _server(std::make_unique<devserver::Server>(std::move(options))) {
  _server->start();
}

LoopbackServer::~LoopbackServer() { stop(); }

devserver::ServerOptions LoopbackServer::fixtureOptions(const std::string& name) {
  devserver::ServerOptions options;
  options.dataDir = std::filesystem::path(VALEMOOR_FIXTURES_DIR) / "devserver" / name;
  return options;
}

std::string LoopbackServer::socketUrl() const {
  return "ws://127.0.0.1:" + std::to_string(port()) + devserver::Server::kSocketPath;
}

void LoopbackServer::stop() {
  if (_stopped) return;
  std::vector<std::string> failures = stopAndTakeFailures();
  for (const auto& failure : failures) ADD_FAILURE() << "local server: " << failure;
  if (!failures.empty()) ADD_FAILURE() << "request log:\n" << _server->log().text();
}

std::vector<std::string> LoopbackServer::stopAndTakeFailures() {
  if (_stopped) return {};
  _stopped = true;
  return _server->stop();
}

}  // namespace testing_support
