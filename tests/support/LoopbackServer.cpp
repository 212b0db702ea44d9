/*
 * Runs the in-process server for one test and turns what it reports at shutdown into test
 * failures. The constructor starts the server first and, only if it has a world, creates the
 * platform server and links the two. One flag guards stop(), stopAndTakeFailures() and the
 * destructor, so whichever stops the server first decides who gets the failures.
 */
#include "tests/support/LoopbackServer.h"

#include "devserver/PlatformLink.h"
#include "engine/services/PlistText.h"
#include "engine/services/PlistValue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

namespace testing_support {

LoopbackServer::LoopbackServer() : LoopbackServer(devserver::ServerOptions()) {}

LoopbackServer::LoopbackServer(devserver::ServerOptions options) {
  devserver::PlatformOptions platformOptions;
  // Read before options is moved into the server below; both servers get the same nowMs.
  platformOptions.nowMs = options.nowMs;
  _server = std::make_unique<devserver::Server>(std::move(options));
  _server->start();
  if (_server->hasWorld()) {
    _platform = std::make_unique<devserver::PlatformServer>(platformOptions);
    devserver::linkPlatform(*_server, *_platform);
  }
}

LoopbackServer::~LoopbackServer() { stop(); }

devserver::ServerOptions LoopbackServer::fixtureOptions(const std::string& name) {
  devserver::ServerOptions options;
  options.dataDir = std::filesystem::path(VALEMOOR_FIXTURES_DIR) / "devserver" / name;
  return options;
}

devserver::ServerOptions LoopbackServer::builderOptions(devserver::WorldBuilder builder) {
  devserver::ServerOptions options;
  options.world = std::move(builder);
  return options;
}

bool LoopbackServer::writeClientConfig(const std::string& resourceFolder) {
  // Without a world the client id is 0, and the platform key is left out of the file.
  int clientId = _server->hasWorld() ? _server->run([](devserver::World& w) { return w.clientId(); }) : 0;
  engine::PlistValue::Dict config = {{"host", engine::PlistValue::string(baseUrl())},
                                      {"clientID", engine::PlistValue::integer(clientId)}};
  if (_platform) config["platformPublicKey"] = engine::PlistValue::string(_platform->publicKeyPem());
  std::ofstream out(std::filesystem::path(resourceFolder) / "config.plist", std::ios::binary | std::ios::trunc);
  out << engine::plistText(engine::PlistValue::dict(std::move(config)));
  // Flushing here brings a failed open or a failed write into the returned result.
  return bool(out.flush());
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
  // Set before the server stops, so the destructor's later stop() returns at once and failures
  // already handed back are not reported as well.
  _stopped = true;
  return _server->stop();
}

}  // namespace testing_support
