#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/WsTransport.h"

namespace testing_support {

// One connection a WsClient opened through FakeWs; the test plays the server.
class FakeWsConnection {
 public:
  engine::WsAddress address;
  std::vector<std::string> protocols;
  // Frames the client sent: (bytes, isBinary).
  std::vector<std::pair<std::vector<std::uint8_t>, bool>> sent;
  bool closeRequested = false;

  void accept();
  void deliverText(const std::string& text);
  void deliverBinary(const std::vector<std::uint8_t>& bytes);
  void serverClose();
  void fail(engine::WsError error);
  std::vector<std::string> sentTexts() const;
  // False once the client has dropped its transport.
  bool attached() const { return static_cast<bool>(_sink); }

 private:
  friend class FakeWs;
  void emit(engine::WsEvent event);
  engine::WsTransport::Sink _sink;
  bool _ended = false;
};

// Installs itself as WsClient's transport factory; every client opened afterwards gets a FakeWsConnection.
class FakeWs {
 public:
  // Each install starts with no connections, accepting at once.
  static FakeWs& install();
  // Accept each open at once (the default) or leave it connecting until accept().
  void setAutoAccept(bool on) { _autoAccept = on; }
  std::size_t count() const { return _connections.size(); }
  FakeWsConnection* last() const { return _connections.empty() ? nullptr : _connections.back().get(); }
  FakeWsConnection* at(std::size_t i) const { return _connections.at(i).get(); }

 private:
  class Transport;
  bool _autoAccept = true;
  std::vector<std::shared_ptr<FakeWsConnection>> _connections;
};

}  // namespace testing_support
