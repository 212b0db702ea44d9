/*
 * Plays a WebSocket server in memory. The factory set by install() gives each client a Transport
 * and keeps the FakeWsConnection behind it for the test. What the client sends is stored in that
 * connection, and what the test delivers goes through emit() to the client's sink.
 */
#include "tests/support/FakeWs.h"

#include "engine/net/WsClient.h"

namespace testing_support {

// The client's end of a connection. It shares ownership with the FakeWs list, so sent frames can
// still be read after the client has dropped its transport.
class FakeWs::Transport : public engine::WsTransport {
 public:
  Transport(FakeWs* owner, std::shared_ptr<FakeWsConnection> connection)
      : _owner(owner), _connection(std::move(connection)) {}
  // Emptying the sink makes attached() false and turns later server events into no-ops.
  ~Transport() override { _connection->_sink = nullptr; }

  void start(const engine::WsAddress& address, const std::vector<std::string>& protocols, Sink sink) override {
    _connection->address = address;
    _connection->protocols = protocols;
    _connection->_sink = std::move(sink);
    // Comes last because accept() needs the sink; the Opened event then arrives before start()
    // returns.
    if (_owner->_autoAccept) _connection->accept();
  }
  void send(std::vector<std::uint8_t> bytes, bool binary) override {
    _connection->sent.emplace_back(std::move(bytes), binary);
  }
  // Answers a close as a well-behaved server does.
  void close() override {
    _connection->closeRequested = true;
    _connection->serverClose();
  }

 private:
  FakeWs* _owner;
  std::shared_ptr<FakeWsConnection> _connection;
};

FakeWs& FakeWs::install() {
  // Never deleted, so the pointer held by the factory and the transports stays valid.
  static FakeWs* fake = new FakeWs();
  // Each install starts afresh: no connections of an earlier test, accepting at once.
  fake->_autoAccept = true;
  fake->_connections.clear();
  engine::WsClient::setTransportFactory([] {
    auto connection = std::make_shared<FakeWsConnection>();
    fake->_connections.push_back(connection);
    return std::make_unique<Transport>(fake, connection);
  });
  return *fake;
}

void FakeWsConnection::emit(engine::WsEvent event) {
  // Events before start(), after the transport is gone or after the end are dropped.
  if (!_sink || _ended) return;
  // Set before the sink runs, so a client that closes in response to Closed or Failed gets no
  // second ending.
  if (event.kind == engine::WsEvent::Kind::Closed || event.kind == engine::WsEvent::Kind::Failed) _ended = true;
  _sink(std::move(event));
}

void FakeWsConnection::accept() {
  engine::WsEvent e;
  e.kind = engine::WsEvent::Kind::Opened;
  emit(std::move(e));
}

void FakeWsConnection::deliverText(const std::string& text) {
  engine::WsEvent e;
  e.kind = engine::WsEvent::Kind::Message;
  e.bytes.assign(text.begin(), text.end());
  emit(std::move(e));
}

void FakeWsConnection::deliverBinary(const std::vector<std::uint8_t>& bytes) {
  engine::WsEvent e;
  e.kind = engine::WsEvent::Kind::Message;
  e.bytes = bytes;
  e.binary = true;
  emit(std::move(e));
}

void FakeWsConnection::serverClose() {
  engine::WsEvent e;
  e.kind = engine::WsEvent::Kind::Closed;
  emit(std::move(e));
}

void FakeWsConnection::fail(engine::WsError error) {
  engine::WsEvent e;
  e.kind = engine::WsEvent::Kind::Failed;
  e.error = error;
  emit(std::move(e));
}

std::vector<std::string> FakeWsConnection::sentTexts() const {
  std::vector<std::string> texts;
  for (const auto& frame : sent) {
    // Binary frames are skipped, so indexes here can differ from those in sent.
    if (!frame.second) texts.emplace_back(frame.first.begin(), frame.first.end());
  }
  return texts;
}

}  // namespace testing_support
