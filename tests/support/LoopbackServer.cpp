#include "tests/support/LoopbackServer.h"

#include "devserver/PlatformLink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

namespace testing_support {

LoopbackServer::LoopbackServer() : LoopbackServer(devserver::ServerOptions()) {}

namespace {

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

LoopbackServer::LoopbackServer(devserver::ServerOptions options) {
  devserver::PlatformOptions platformOptions;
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
  int clientId = _server->hasWorld() ? _server->run([](devserver::World& w) { return w.clientId(); }) : 0;
  std::ofstream out(std::filesystem::path(resourceFolder) / "config.plist", std::ios::binary | std::ios::trunc);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n"
      << "\t<key>host</key>\n\t<string>" << xmlEscaped(baseUrl()) << "</string>\n"
      << "\t<key>clientID</key>\n\t<integer>" << clientId << "</integer>\n";
  if (_platform) {
    out << "\t<key>platformPublicKey</key>\n\t<string>" << xmlEscaped(_platform->publicKeyPem()) << "</string>\n";
  }
  out << "</dict>\n</plist>\n";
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
  _stopped = true;
  return _server->stop();
}

}  // namespace testing_support
