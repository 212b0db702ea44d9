/*
 * Runs a WebSocket connection as a small state machine on the main thread. open parses the
 * address, makes a transport and starts it; the transport's sink posts each event to the main
 * queue, where handle moves the state and calls the listener. A shared token stands for the
 * current connection, and posted events hold it weakly, so resetting it silences whatever is still
 * queued.
 */
#include "engine/net/WsClient.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/net/BeastWsTransport.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

WsTransportFactory& factory() {
  static WsTransportFactory f;
  return f;
}

// Clients alive right now, so that App::shutdown can join their workers. Main thread.
std::set<WsClient*>& liveClients() {
  // Never deleted, so a client destroyed late at exit can still take itself out.
  static auto* clients = new std::set<WsClient*>();
  return *clients;
}

}  // namespace

const char* wsErrorName(WsError error) {
  switch (error) {
    case WsError::Timeout:
      return "time-out";
    case WsError::ConnectionFailed:
      return "connection failed";
    case WsError::Other:
      return "other";
  }
  return "other";
}

void WsClient::setTransportFactory(WsTransportFactory f) { factory() = std::move(f); }

WsClient* WsClient::create() {
  auto* client = new WsClient();
  client->autorelease();
  return client;
}

WsClient::WsClient() {
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    App::shared().addShutdownHook([] {
      // stop leaves the set alone, so walking it here is valid; clients leave it in their
      // destructor.
      for (WsClient* client : liveClients()) client->stop();
    });
  }
  liveClients().insert(this);
}

WsClient::~WsClient() {
  liveClients().erase(this);
  stop();
}

void WsClient::stop() {
  // Queued events now find the token expired. The listener gets no onClose on this path.
  _generation.reset();
  _transport.reset();
  _state = WsState::Closed;
}

bool WsClient::open(const std::string& url, WsListener* listener, const std::vector<std::string>& protocols) {
  if (_state != WsState::Closed) return false;
  WsAddress address;
  if (!WsAddress::parse(url, &address)) {
    Log::logf(LogLevel::Warn, "engine", "websocket address refused: %s", Log::redactUrl(url).c_str());
    return false;
  }
  // A connection that ended by itself still holds its old transport; it goes here, before the new
  // one is made.
  stop();
  _listener = listener;
  _logUrl = Log::redactUrl(url);
  _state = WsState::Connecting;
  _generation = std::make_shared<int>(0);
  _transport = factory() ? factory()() : std::make_unique<BeastWsTransport>();

  std::weak_ptr<int> generation = _generation;
  _transport->start(address, protocols, [this, generation](WsEvent event) {
    MainQueue::post([this, generation, event = std::move(event)]() mutable {
      // Main thread: the client is alive exactly while its generation is.
      if (generation.lock()) handle(std::move(event));
    });
  });
  return true;
}

bool WsClient::sendText(const std::string& text) {
  if (_state != WsState::Open) return false;
  _transport->send(std::vector<std::uint8_t>(text.begin(), text.end()), false);
  return true;
}

bool WsClient::sendBinary(const std::vector<std::uint8_t>& bytes) {
  if (_state != WsState::Open) return false;
  _transport->send(bytes, true);
  return true;
}

void WsClient::close() {
  if (_state != WsState::Connecting && _state != WsState::Open) return;
  _state = WsState::Closing;
  _transport->close();
}

void WsClient::handle(WsEvent event) {
  if (_state == WsState::Closed) return;
  // A listener may release the client from inside a callback.
  Retained<WsClient> keep(this);
  switch (event.kind) {
    case WsEvent::Kind::Opened:
      // close() during connecting has already set Closing, and a late Opened must not undo that.
      if (_state != WsState::Connecting) return;
      _state = WsState::Open;
      if (_listener) _listener->onOpen(this);
      break;
    case WsEvent::Kind::Message:
      if (_listener) _listener->onMessage(this, event.bytes, event.binary);
      break;
    case WsEvent::Kind::Closed:
    case WsEvent::Kind::Failed:
      end(event);
      break;
  }
}

void WsClient::end(const WsEvent& event) {
  // Set before the callbacks, so a listener may call open() from inside them.
  _state = WsState::Closed;
  // Events the transport may still post belong to a finished connection.
  _generation.reset();
  // Kept aside because open() called in onError may replace _listener, while onClose belongs to
  // the connection that ended.
  WsListener* listener = _listener;
  if (event.kind == WsEvent::Kind::Failed) {
    Log::logf(LogLevel::Warn, "engine", "websocket %s: %s", _logUrl.c_str(), wsErrorName(event.error));
    if (listener) listener->onError(this, event.error);
  }
  // onClose comes once, even when onError opened the client again.
  if (listener) listener->onClose(this);
}

}  // namespace engine
